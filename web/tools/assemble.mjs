// SPDX-License-Identifier: MIT
// Puts the WebAssembly module, its loader and the JavaScript around them into the two products:
// the npm package's folder and the one-file page, with the hashes its Content-Security-Policy
// allows. Usage: node assemble.mjs WASM_BUILD_DIR OUT_DIR VERSION
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [wasmDir, outDir, version] = process.argv.slice(2);
const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const read = (path) => readFileSync(path, "utf8");

// The module in one file: loader, bytes, then the API that uses both.
const moduleText = [
  "// SPDX-License-Identifier: MIT",
  `// base50 ${version}: made by scripts/build-web.sh from web/src/base50.js and the C++ library.`,
  read(join(wasmDir, "base50_wasm.js")).trim(),
  `const wasmBase64 = "${readFileSync(join(wasmDir, "base50_wasm.wasm")).toString("base64")}";`,
  read(join(web, "src/base50.js")).replace(/^\/\/ SPDX-License-Identifier: MIT\n/, ""),
].join("\n");

const packageDir = join(outDir, "npm/package");
mkdirSync(packageDir, { recursive: true });
writeFileSync(join(packageDir, "base50.js"), moduleText);
copyFileSync(join(web, "package/base50.d.ts"), join(packageDir, "base50.d.ts"));
copyFileSync(join(web, "package/README.md"), join(packageDir, "README.md"));
copyFileSync(join(web, "../LICENSE"), join(packageDir, "LICENSE"));
const manifest = JSON.parse(read(join(web, "package/package.json")));
writeFileSync(join(packageDir, "package.json"), JSON.stringify({ ...manifest, version }, null, 2) + "\n");

// The page: its script is the module followed by the window's code, in one module scope.
const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
const script = `${moduleText}\n${read(join(web, "page/page.js"))}`;
const template = read(join(web, "page/base50.html"));
const style = template.match(/<style>([\s\S]*?)<\/style>/)[1];
if (script.includes("</script")) throw new Error("the script would end its own element");
const page = template
  .replace("SCRIPT_HASH", sha256(script))
  .replace("STYLE_HASH", sha256(style))
  .replace("<script type=\"module\"></script>", () => `<script type="module">${script}</script>`);
writeFileSync(join(outDir, "base50.html"), page);
