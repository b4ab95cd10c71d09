// SPDX-License-Identifier: MIT
// The npm package in Node: a table of cases for each export, then a sample of items compared
// with base50-cli (--lenient for the total rules, its default for the exact rules).
// BASE50_PACKAGE_DIR (build-web/npm/package) and BASE50_CLI (build/cli/base50-cli) say where.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { isDeepStrictEqual } from "node:util";

import { codes, numbers, random } from "./sample.mjs";

const root = new URL("../../", import.meta.url).pathname;
const packageDir = resolve(process.env.BASE50_PACKAGE_DIR ?? `${root}build-web/npm/package`);
const cli = resolve(process.env.BASE50_CLI ?? `${root}build/cli/base50-cli`);
const base50 = await import(pathToFileURL(`${packageDir}/base50.js`));

// What a call gives, thrown or returned, as one comparable value.
function outcome(call) {
  try {
    return { result: call() };
  } catch (error) {
    return { thrown: error.constructor.name, message: error.message };
  }
}

const returns = (result) => ({ result });
const throws = (thrown, message) => ({ thrown, message });
const label = (name, text) => `${name}(${JSON.stringify(text.length > 24 ? text.slice(0, 12) + "…" : text)})`;

// One test a row: the export called on the text gives the outcome expected.
function testOutcomes(rows) {
  for (const [name, text, expected] of rows)
    test(label(name, text), () => assert.deepEqual(outcome(() => base50[name](text)), expected));
}

describe("the total rules", () => {
  const rows = [
    ["encodeNumberText", "885", returns("000000HZ")],
    ["encodeNumberText", "123456789", returns("000J@WZœ")],
    ["encodeNumberText", "39062500000885", returns("000000HZ")],
    ["encodeNumberText", "", returns("00000000")],
    ["encodeNumberText", "12a", returns("00000000")],
    ["encodeNumberText", " 2.4E+0037", returns("00000000")],
    ["encodeNumberText", "１２", returns("00000000")],
    ["encodeNumberText", "9".repeat(308), returns("HHIJ-Zœ#")],
    ["encodeNumberText", "9".repeat(309), throws("Error", "Floating point overflow")],
    ["encodeNumberText", "9".repeat(310), throws("Error", "Floating point overflow")],
    // Texts that grow the module's memory: read through a view taken after the growth.
    ["encodeNumberText", "0".repeat(6_000_000) + "885", returns("000000HZ")],
    ["encodeNumberText", "0".repeat(100_000_000) + "885", returns("000000HZ")],
    ["decodeCodeText", "000000HZ", returns("885")],
    ["decodeCodeText", "HZ", returns("885")],
    ["decodeCodeText", "", returns("0")],
    ["decodeCodeText", "000J@WZœ", returns("123456789")],
    ["decodeCodeText", "œ", returns("39")],
    ["decodeCodeText", "«", returns("46")],
    ["decodeCodeText", "000000hz", returns("-1")],
    ["decodeCodeText", "000 00HZ", returns("-1")],
    ["decodeCodeText", "}".repeat(9), returns("1953124999999999")],
    ["decodeCodeText", "Z".repeat(10), returns("69754464285714288")],
    ["decodeCodeText", "Z".repeat(11), returns("3487723214285714430")],
    ["decodeCodeText", "1" + "0".repeat(22), returns(" 2.4E+0037")],
    ["decodeCodeText", "Z".repeat(22), returns(" 1.7E+0037")],
    ["decodeCodeText", "1" + "0".repeat(181), returns(" 3.3E+0307")],
    ["decodeCodeText", "Z" + "0".repeat(181), throws("Error", "Floating point overflow")],
  ];
  testOutcomes(rows);
});

describe("the keystroke rules", () => {
  const rows = [
    ["filterNumberKey", "7", "7"], ["filterNumberKey", "0", "0"], ["filterNumberKey", "\b", "\b"],
    ["filterNumberKey", "a", ""], ["filterNumberKey", "-", ""], ["filterNumberKey", ".", ""],
    ["filterNumberKey", " ", ""], ["filterNumberKey", "\r", ""], ["filterNumberKey", "٣", ""],
    ["filterCodeKey", "h", "H"], ["filterCodeKey", "z", "Z"], ["filterCodeKey", "7", "7"],
    ["filterCodeKey", "\b", "\b"], ["filterCodeKey", "H", ""], ["filterCodeKey", "!", ""],
    ["filterCodeKey", "œ", ""], ["filterCodeKey", "ä", ""], ["filterCodeKey", "\r", ""],
    ["filterCodeKey", "😀", ""],
  ];
  for (const [name, key, expected] of rows)
    test(`${name}(${JSON.stringify(key)})`, () => assert.equal(base50[name](key), expected));

  test("a key is one character", () => {
    for (const key of ["", "12", "ab"]) assert.throws(() => base50.filterCodeKey(key), TypeError);
  });
});

describe("the exact rules", () => {
  const rows = [
    ["encode", "885", returns("000000HZ")],
    ["encode", " 49\t", returns("0000000}")],
    ["encode", "000000000000000885", returns("000000HZ")],
    ["encode", "39062499999999", returns("}}}}}}}}")],
    ["encode", "39062500000000", throws("RangeError", "too big for 8 symbols: '39062500000000'")],
    ["encode", "12a", throws("RangeError", "not a decimal number: '12a'")],
    ["encode", "", throws("RangeError", "not a decimal number: ''")],
    ["encode", "-1", throws("RangeError", "not a decimal number: '-1'")],
    ["encode", "9".repeat(310), throws("RangeError", `too big for 8 symbols: '${"9".repeat(40)}'...`)],
    // Longer in UTF-8 than in UTF-16 units, past the input room a short item needs.
    ["encode", "885" + " ".repeat(300) + "é", throws("RangeError", `not a decimal number: '885${" ".repeat(37)}'...`)],
    ["decode", "000J@WZœ", returns("123456789")],
    ["decode", " HZ ", returns("885")],
    ["decode", "}".repeat(8), returns("39062499999999")],
    ["decode", "1" + "0".repeat(8), throws("RangeError", "too big for 8 symbols: '100000000'")],
    ["decode", "000000hz", throws("RangeError", "not a code: '000000hz'")],
    ["decode", "Ω😀", throws("RangeError", "not a code: 'Ω😀'")],
    ["decode", "", throws("RangeError", "not a code: ''")],
    // Items of 1 MB to 100 MB: a text that grows the module's memory, and refusals quoting 40 characters.
    ["decode", "0".repeat(6_000_000) + "HZ", returns("885")],
    ["encode", "7".repeat(1_000_000), throws("RangeError", `too big for 8 symbols: '${"7".repeat(40)}'...`)],
    ["decode", "h".repeat(100_000_000), throws("RangeError", `not a code: '${"h".repeat(40)}'...`)],
    ["decode", "œ".repeat(1_000_000), throws("RangeError", `too big for 8 symbols: '${"œ".repeat(40)}'...`)],
  ];
  testOutcomes(rows);

  test("what is not a string is a TypeError, with no code", () => {
    for (const name of ["encode", "decode", "encodeNumberText", "decodeCodeText", "filterCodeKey"])
      assert.throws(() => base50[name](885), (error) => error instanceof TypeError && !("code" in error));
  });
});

describe("a refusal's code: the library's short name of its status", () => {
  const rows = [
    ["encode", "12a", RangeError, "not_a_number"],
    ["encode", "", RangeError, "not_a_number"],
    ["encode", "39062500000000", RangeError, "too_big"],
    ["decode", "000000hz", RangeError, "not_a_code"],
    ["decode", "Ω😀", RangeError, "not_a_code"],
    ["decode", "1" + "0".repeat(8), RangeError, "too_big"],
    ["encodeNumberText", "9".repeat(309), Error, "overflow"],
    ["decodeCodeText", "Z" + "0".repeat(181), Error, "overflow"],
  ];
  for (const [name, text, type, code] of rows)
    test(`${label(name, text)} throws code ${code}`, () =>
      assert.throws(() => base50[name](text), (error) => {
        assert.equal(error.constructor, type);
        assert.ok(Object.hasOwn(error, "code"));
        assert.equal(error.code, code);
        return true;
      }));
});

describe("the format's conformance cases in UTF-8 (conversion/tests/conformance.jsonl)", () => {
  const file = readFileSync(`${root}conversion/tests/conformance.jsonl`, "utf8");
  const exports = {
    exact: { encode: "encode", decode: "decode" },
    total: { encode: "encodeNumberText", decode: "decodeCodeText" },
  };
  for (const line of file.split("\n").filter(Boolean)) {
    const c = JSON.parse(line);
    if (c.encoding !== "utf-8") continue;
    const text = Array.isArray(c.input)
      ? c.input.map(([piece, count]) => piece.repeat(count)).join("")
      : String(c.input);
    const name = exports[c.rules][c.direction];
    const expected = "result" in c ? returns(c.result) : throws(c.rules === "exact" ? "RangeError" : "Error", c.message);
    test(label(name, text), () => {
      assert.deepEqual(outcome(() => base50[name](text)), expected);
      if (c.status) assert.throws(() => base50[name](text), (error) => error.code === c.status);
    });
  }
});

// base50-cli's output lines and messages for the items, as outcomes of one call each.
function cliOutcomes(args, items) {
  const run = spawnSync(cli, args, { input: items.join("\n") + "\n", encoding: "utf8", maxBuffer: 1 << 28 });
  assert.ok(run.status === 0 || run.status === 1, `base50-cli ${args.join(" ")}: ${run.stderr}`);
  const lines = run.stdout.split("\n").slice(0, -1);
  assert.equal(lines.length, items.length);
  const outcomes = lines.map((line) => returns(line));
  for (const message of run.stderr.split("\n").filter(Boolean)) {
    const [, line, text] = message.match(/^base50-cli: line (\d+): (.*)$/);
    const error = args.includes("--lenient") ? "Error" : "RangeError";
    outcomes[Number(line) - 1] = throws(error, text);
  }
  return outcomes;
}

describe("a sample of 12,000 numbers and 12,000 codes, as base50-cli converts them", () => {
  const samples = { encode: numbers(12_000), decode: codes(12_000) };
  const forms = [
    ["encodeNumberText", ["--lenient", "encode"], samples.encode],
    ["decodeCodeText", ["--lenient", "decode"], samples.decode],
    ["encode", ["encode"], samples.encode],
    ["decode", ["decode"], samples.decode],
  ];
  for (const [name, args, items] of forms) {
    test(`${name} as base50-cli ${args.join(" ")}`, () => {
      const expected = cliOutcomes(args, items);
      const differences = items
        .map((item, index) => ({ item, actual: outcome(() => base50[name](item)), expected: expected[index] }))
        .filter(({ actual, expected }) => !isDeepStrictEqual(actual, expected));
      assert.deepEqual(differences.slice(0, 5), [], `${differences.length} differences, the first ones shown`);
      const kinds = new Set(expected.map((e) => e.thrown ?? "converted"));
      assert.ok(kinds.size >= 2, `the sample has results and failures: ${[...kinds]}`);
    });
  }
});

describe("under load: one module instance, millions of items of mixed sizes", () => {
  test("2,000,000 numbers and their codes, with items of 1 to 4 MB among them, as base50-cli gives them", () => {
    const next = random(885);
    const count = 2_000_000;
    const numbers = new Array(count);
    for (let index = 0; index < count; index++) {
      const digits = String(Math.floor(next() * 39062500000000));
      // Every 100,000th item is megabytes of zeros before its digits: the module's memory grows.
      numbers[index] = index % 100_000 === 7 ? "0".repeat((1 + (index % 4)) << 20) + digits : digits;
    }
    const run = spawnSync(cli, ["encode"], { input: numbers.join("\n") + "\n", maxBuffer: 1 << 28 });
    assert.equal(run.status, 0, String(run.stderr));
    const codes = run.stdout.toString("utf8").split("\n").slice(0, -1);
    assert.equal(codes.length, count);
    const resident = [];
    let differences = 0;
    for (let index = 0; index < count; index++) {
      if (base50.encode(numbers[index]) !== codes[index]) differences++;
      if (base50.decode(codes[index]) !== numbers[index].replace(/^0+(?=.)/, "")) differences++;
      if (index % 250_000 === 249_999) resident.push(process.memoryUsage().rss);
    }
    assert.equal(differences, 0);
    // Grown while the first megabytes-long items arrive, the memory then stays put.
    const settled = resident[2];
    assert.ok(resident.at(-1) - settled < 64 << 20, `resident memory grew: ${resident.map((r) => r >> 20)} MB`);
  });
});
