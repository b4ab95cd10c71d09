#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the same sample of numbers and codes on every run, for comparing the results of
base50-cli built for different machines: boundaries, then random texts of every length."""
import random
import sys

ALPHABET = b"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#\x9c-$%_()\xab&{}"
WIDE_UTF8 = {0x9C: "\u0153".encode(), 0xAB: "\u00ab".encode()}  # the wide symbols' characters


def numbers(rng):
    yield from (b"885", b"9007199254740993", b"18446744073709551617", b"450359962737049664",
                b"9" * 308, b"9" * 309, b"1" + b"0" * 308, b"12a", b"")
    for _ in range(100_000):
        yield bytes(rng.choice(b"0123456789") for _ in range(rng.randint(1, 330)))
    # Then short ones, most of them common lines, which the kernels convert in runs.
    for _ in range(20_000):
        yield bytes(rng.choice(b"0123456789") for _ in range(rng.randint(1, 15)))


def codes(rng):
    yield from (b"000000HZ", b"}" * 9, b"Z" * 10, b"Z" * 11, b"1" + b"0" * 22, b"Z" + b"0" * 181,
                b"1" + b"0" * 181, b"hz", b"")
    for _ in range(100_000):
        yield bytes(rng.choice(ALPHABET) for _ in range(rng.randint(1, 200)))
    # Then short ones, most of them common lines, which the kernels convert in runs (four at a
    # time where they can); their wide symbols in UTF-8, which Windows-1252 reads as no symbols.
    for _ in range(20_000):
        symbols = bytes(rng.choice(ALPHABET) for _ in range(rng.randint(1, 9)))
        yield b"".join(WIDE_UTF8.get(symbol, bytes([symbol])) for symbol in symbols)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    rng = random.Random(50)
    with open(path, "wb") as out:
        for line in (numbers if kind == "numbers" else codes)(rng):
            out.write(line + b"\n")


main()
