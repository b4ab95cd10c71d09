// SPDX-License-Identifier: MIT
// The same sample of items on every run, for comparing the package with base50-cli: boundaries,
// then random texts of every kind an item can be. No item holds a line break.

// mulberry32: a small seeded generator, so that a failing item can be found again.
export function random(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#œ-$%_()«&{}";
// Characters that are neither digits nor symbols, some in Windows-1252 and some not.
const STRAY = ["a", "h", "z", " ", "\t", "-", ".", "+", "ä", "€", "Œ", "Ω", "😀", "\u0001", "０", "\u00a0"];

const pick = (next, list) => list[Math.floor(next() * list.length)];
const repeat = (next, list, length) => Array.from({ length }, () => pick(next, list)).join("");

// Mostly short, sometimes long enough for 18 significant digits, the short scientific form or
// an overflow.
function length(next, longest) {
  const roll = next();
  if (roll < 0.6) return 1 + Math.floor(next() * 14);
  if (roll < 0.9) return 1 + Math.floor(next() * 40);
  return 1 + Math.floor(next() * longest);
}

// One random change in three: a stray character somewhere, blanks around, or lowercase.
function disturb(next, text) {
  const roll = next();
  if (roll < 0.1 && text.length > 0) {
    const at = Math.floor(next() * text.length);
    return text.slice(0, at) + pick(next, STRAY) + text.slice(at + 1);
  }
  if (roll < 0.2) return pick(next, [" ", "  ", "\t"]) + text + pick(next, ["", " ", "\t "]);
  if (roll < 0.3) return text.toLowerCase();
  return text;
}

export function numbers(count, seed = 50) {
  const next = random(seed);
  const items = ["885", "0", "", "123456789", "39062499999999", "39062500000000", "039062499999999",
    "9007199254740993", "450359962737049664", "9".repeat(308), "9".repeat(309), "9".repeat(310),
    "1" + "0".repeat(308), "12a", " 49 ", "-1", "4.5", "１２"];
  while (items.length < count) items.push(disturb(next, repeat(next, "0123456789", length(next, 330))));
  return items;
}

export function codes(count, seed = 51) {
  const next = random(seed);
  const items = ["000000HZ", "000J@WZœ", "}".repeat(8), "}".repeat(9), "Z".repeat(10), "Z".repeat(11),
    "1" + "0".repeat(22), "Z".repeat(22), "Z" + "0".repeat(181), "1" + "0".repeat(181), "hz", "", "œ", "«",
    " HZ ", "000 00HZ"];
  while (items.length < count) items.push(disturb(next, repeat(next, ALPHABET, length(next, 200))));
  return items;
}
