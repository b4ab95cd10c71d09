// SPDX-License-Identifier: MIT
// Calls a second of each export of the npm package in Node, on 1,000 numbers below 50^8 and
// their codes: node web/tests/bench_encode.mjs [build-web/npm/package/base50.js]
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

const path = resolve(process.argv[2] ?? new URL("../../build-web/npm/package/base50.js", import.meta.url).pathname);
const base50 = await import(pathToFileURL(path));
const numbers = Array.from({ length: 1000 }, (_, i) => String((i * 7919 * 104729) % 39062500000000));
const codes = numbers.map(base50.encode);

for (const [name, items] of [["encode", numbers], ["decode", codes], ["encodeNumberText", numbers], ["decodeCodeText", codes]]) {
  const convert = base50[name];
  let calls = 0;
  const start = performance.now();
  while (performance.now() - start < 1000) {
    for (let i = 0; i < items.length; i++) convert(items[i]);
    calls += items.length;
  }
  const perSecond = calls / ((performance.now() - start) / 1000);
  console.log(`${name.padEnd(17)} ${(perSecond / 1e6).toFixed(2)} million calls a second`);
}
