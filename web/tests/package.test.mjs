// SPDX-License-Identifier: MIT
// The npm package as a user gets it: the tarball npm pack made, installed into an empty folder
// with no network, imported by its name. BASE50_TARBALL says where the tarball is.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

const root = new URL("../../", import.meta.url).pathname;
const npmDir = `${root}build-web/npm`;
const tarball = resolve(process.env.BASE50_TARBALL ?? join(npmDir, readdirSync(npmDir).find((f) => f.endsWith(".tgz"))));
let folder;

before(() => {
  folder = mkdtempSync(join(tmpdir(), "base50-install-"));
  execFileSync("npm", ["install", "--offline", "--no-audit", "--no-fund", "--ignore-scripts", tarball], {
    cwd: folder,
    stdio: "pipe",
  });
});
after(() => rmSync(folder, { recursive: true, force: true }));

const installed = (path) => join(folder, "node_modules/base50", path);

test("the tarball is named after the package's version", () => {
  const manifest = JSON.parse(readFileSync(installed("package.json"), "utf8"));
  assert.equal(manifest.name, "base50");
  assert.match(tarball, new RegExp(`base50-${manifest.version.replaceAll(".", "\\.")}\\.tgz$`));
});

test("import { encode } from \"base50\" works in the folder it was installed into", () => {
  const script = 'import { encode, decode } from "base50"; console.log(encode("123456789"), decode("000000HZ"));';
  const output = execFileSync(process.execPath, ["--input-type=module", "-e", script], { cwd: folder, encoding: "utf8" });
  assert.equal(output, "000J@WZœ 885\n");
});

test("the type declarations declare what the module exports", async () => {
  const declared = [...readFileSync(installed("base50.d.ts"), "utf8").matchAll(/^export function (\w+)\(/gm)].map((m) => m[1]);
  const exported = Object.keys(await import(installed("base50.js")));
  assert.deepEqual(declared.sort(), exported.sort());
});

test("the package holds its README and licence", () => {
  const files = readdirSync(join(folder, "node_modules/base50")).sort();
  assert.deepEqual(files, ["LICENSE", "README.md", "base50.d.ts", "base50.js", "package.json"]);
});
