// SPDX-License-Identifier: MIT
// Puts the WebAssembly module, its loader and the JavaScript modules around them into the two
// products: the npm package's folder and the one-file page, with the hashes its
// Content-Security-Policy allows. Usage: node assemble.mjs WASM_BUILD_DIR OUT_DIR VERSION
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { bundle } from "./bundle.mjs";

const [wasmDir, outDir, version] = process.argv.slice(2);
const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const read = (path) => readFileSync(path, "utf8");

// The module made of the C++ library (typed in web/src/base50_wasm.d.ts): emscripten's loader,
// and the bytes it loads.
const generated = {
  [join(web, "src/base50_wasm.js")]: [
    read(join(wasmDir, "base50_wasm.js")).trim(),
    `export const wasmBase64 = "${readFileSync(join(wasmDir, "base50_wasm.wasm")).toString("base64")}";`,
  ].join("\n"),
};
// The page imports the package by its name, as its users do.
const packages = { base50: join(web, "src/base50.js") };
const license = /^\/\/ SPDX-License-Identifier: MIT\n/;

function load(specifier, from) {
  const path = packages[specifier] ?? resolve(dirname(from), specifier);
  return { path, text: (generated[path] ?? read(path)).replace(license, "") };
}

// One file of the entry module and all it imports, headed by where it comes from.
function bundled(entry) {
  return [
    "// SPDX-License-Identifier: MIT",
    `// base50 ${version}: made by scripts/build-web.sh from web/${entry}, the modules it imports and the C++ library.`,
    bundle(load(join(web, entry), web), load),
  ].join("\n");
}

const packageDir = join(outDir, "npm/package");
mkdirSync(packageDir, { recursive: true });
writeFileSync(join(packageDir, "base50.js"), bundled("src/base50.js"));
copyFileSync(join(web, "package/base50.d.ts"), join(packageDir, "base50.d.ts"));
copyFileSync(join(web, "package/README.md"), join(packageDir, "README.md"));
copyFileSync(join(web, "../LICENSE"), join(packageDir, "LICENSE"));
const manifest = JSON.parse(read(join(web, "package/package.json")));
writeFileSync(join(packageDir, "package.json"), JSON.stringify({ ...manifest, version }, null, 2) + "\n");

// The window's stored layout, printed by the window's own layout header compiled for Node; kept
// beside the page, whose tests read it too.
const layoutJson = execFileSync(process.execPath, [join(wasmDir, "unit1_layout_json.js")], { encoding: "utf8" });
writeFileSync(join(outDir, "unit1_layout.json"), layoutJson);
const layout = JSON.parse(layoutJson);

const escapeHtml = (text) => text.replace(/[&<>"]/g, (character) => `&#${character.charCodeAt(0)};`);
const rgb = ([red, green, blue]) => `rgb(${red}, ${green}, ${blue})`;

// The page's template with each {{...}} filled in from the layout: the texts by control name, the
// colours, and the columns in the proportions of the two fields and the gap between them. The
// template's controls must stand in the layout's tab order, which the page's Tab walks.
function laidOut(template) {
  const control = Object.fromEntries(layout.controls.map((each) => [each.name, each]));
  const { Edit1, Edit2, Label1 } = control;
  const gap = Edit2.left - (Edit1.left + Edit1.width);
  const values = {
    ...Object.fromEntries(layout.controls.map((each) => [each.name, each.text])),
    Caption: layout.caption,
    formColor: rgb(layout.color),
    captionColor: rgb(Label1.font.color),
    columns: [Edit1.width, gap, Edit2.width].map((width) => `minmax(0, ${width}fr)`).join(" "),
  };
  const tabOrder = layout.controls.filter((each) => each.tabOrder >= 0).sort((a, b) => a.tabOrder - b.tabOrder);
  const inLayout = tabOrder.map((each) => each.name);
  const inTemplate = [...template.matchAll(/<(?:button|input) id="(\w+)"/g)].map((match) => match[1]);
  if (inTemplate.slice(0, inLayout.length).join() !== inLayout.join())
    throw new Error(`the page's controls stand as ${inTemplate}, the window's tab order is ${inLayout}`);
  return template.replace(/\{\{(\w+)\}\}/g, (_, name) => {
    if (!(name in values)) throw new Error(`the layout has nothing for {{${name}}}`);
    return escapeHtml(String(values[name]));
  });
}

// The page: its one module script is the window's code with the package inlined.
const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const script = bundled("page/page.js");
const template = laidOut(read(join(web, "page/base50.html")));
const style = template.match(/<style>([\s\S]*?)<\/style>/)[1];
if (script.includes("</script")) throw new Error("the script would end its own element");
const page = template
  .replace("SCRIPT_HASH", sha256(script))
  .replace("STYLE_HASH", sha256(style))
  .replace("<script type=\"module\"></script>", () => `<script type="module">${script}</script>`);
writeFileSync(join(outDir, "base50.html"), page);
