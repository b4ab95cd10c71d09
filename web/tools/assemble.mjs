// SPDX-License-Identifier: MIT
// Puts the WebAssembly module, its loader and the JavaScript modules around them into the two
// products: the npm package's folder and the one-file page, with the hashes its
// Content-Security-Policy allows. Usage: node assemble.mjs WASM_BUILD_DIR OUT_DIR VERSION
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [wasmDir, outDir, version] = process.argv.slice(2);
const web = join(dirname(fileURLToPath(import.meta.url)), "..");
/** @param {string} path */
const read = (path) => readFileSync(path, "utf8");
// The bundler is pinned in web/tests' lock file, beside the tests' other tools (npm ci there).
/** @type {typeof import("esbuild")} */
const esbuild = createRequire(join(web, "tests/package.json"))("esbuild");

// The module made of the C++ library (typed in web/src/base50_wasm.d.ts): emscripten's loader,
// and the bytes it loads.
const wasmModule = [
  read(join(wasmDir, "base50_wasm.js")).trim(),
  `export const wasmBase64 = "${readFileSync(join(wasmDir, "base50_wasm.wasm")).toString("base64")}";`,
].join("\n");

// The page imports the package by its name, as its users do; the library's module is made here.
/** @type {import("esbuild").Plugin} */
const sources = {
  name: "base50-sources",
  setup(build) {
    build.onResolve({ filter: /^base50$/ }, () => ({ path: join(web, "src/base50.js") }));
    build.onResolve({ filter: /\/base50_wasm\.js$/ }, () => ({ path: "base50_wasm.js", namespace: "wasm" }));
    build.onLoad({ filter: /.*/, namespace: "wasm" }, () => ({ contents: wasmModule, loader: "js" }));
  },
};

// One ES module of the entry and all it imports, headed by where it comes from.
/**
 * @param {string} name the entry's name, for the heading
 * @param {import("esbuild").BuildOptions} entry entryPoints, or stdin
 */
async function bundled(name, entry) {
  const result = await esbuild.build({
    ...entry,
    bundle: true,
    format: "esm",
    platform: "neutral",
    target: "es2022",
    charset: "utf8",
    legalComments: "none",
    write: false,
    logLevel: "error",
    plugins: [sources],
  });
  return [
    "// SPDX-License-Identifier: MIT",
    `// base50 ${version}: made by scripts/build-web.sh from web/${name}, the modules it imports and the C++ library.`,
    result.outputFiles[0].text,
  ].join("\n");
}

const packageDir = join(outDir, "npm/package");
mkdirSync(packageDir, { recursive: true });
writeFileSync(join(packageDir, "base50.js"), await bundled("src/base50.js", { entryPoints: [join(web, "src/base50.js")] }));
copyFileSync(join(web, "package/base50.d.ts"), join(packageDir, "base50.d.ts"));
copyFileSync(join(web, "package/README.md"), join(packageDir, "README.md"));
copyFileSync(join(web, "../LICENSE"), join(packageDir, "LICENSE"));
const manifest = JSON.parse(read(join(web, "package/package.json")));
writeFileSync(join(packageDir, "package.json"), JSON.stringify({ ...manifest, version }, null, 2) + "\n");

// The window's stored layout, printed by the window's own layout header compiled for Node; kept
// beside the page, whose tests read it too.
const layoutJson = execFileSync(process.execPath, [join(wasmDir, "unit1_layout_json.js")], { encoding: "utf8" });
writeFileSync(join(outDir, "unit1_layout.json"), layoutJson);
/**
 * @typedef {{ name: string, text: string, left: number, width: number, tabOrder: number,
 *   font: { color: number[] } }} ControlLayout
 * @type {{ caption: string, color: number[], controls: ControlLayout[] }}
 */
const layout = JSON.parse(layoutJson);

const escapeHtml = (/** @type {string} */ text) => text.replace(/[&<>"]/g, (character) => `&#${character.charCodeAt(0)};`);
const rgb = (/** @type {number[]} */ [red, green, blue]) => `rgb(${red}, ${green}, ${blue})`;

// The page's template with each {{...}} filled in from the layout: the texts by control name, the
// colours, and the columns in the proportions of the two fields and the gap between them. The
// template's controls must stand in the layout's tab order, which the page's Tab walks.
/** @param {string} template */
function laidOut(template) {
  const control = Object.fromEntries(layout.controls.map((each) => [each.name, each]));
  const { Edit1, Edit2, Label1 } = control;
  const gap = Edit2.left - (Edit1.left + Edit1.width);
  /** @type {Record<string, string | number>} */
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

// The page: its one module script starts the window's code, with the package inlined.
/** @param {string} text */
const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const script = await bundled("page/page.js", {
  stdin: { contents: 'import { startPage } from "./page.js";\nstartPage(document);\n', resolveDir: join(web, "page") },
});
const template = laidOut(read(join(web, "page/base50.html")));
const style = template.match(/<style>([\s\S]*?)<\/style>/)?.[1];
if (style === undefined) throw new Error("the page has no <style> element");
if (script.includes("</script")) throw new Error("the script would end its own element");
const page = template
  .replace("SCRIPT_HASH", sha256(script))
  .replace("STYLE_HASH", sha256(style))
  .replace("<script type=\"module\"></script>", () => `<script type="module">${script}</script>`);
writeFileSync(join(outDir, "base50.html"), page);
