#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the batch inputs: N random 14-digit numbers below 50^8 (so every one converts
exactly) and N random 8-symbol codes (UTF-8)."""
import os
import random
import subprocess
import sys

ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#œ-$%_()«&{}"


def inputs(count, folder):
    """The paths of the numbers and the codes of `count` lines in `folder`, made once."""
    os.makedirs(folder, exist_ok=True)
    numbers = os.path.join(folder, f"numbers-{count}.txt")
    codes = os.path.join(folder, f"codes-{count}.txt")
    if not (os.path.exists(numbers) and os.path.exists(codes)):
        subprocess.run([sys.executable, os.path.abspath(__file__), str(count), numbers, codes], check=True)
    return numbers, codes


def main():
    count, numbers_path, codes_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    rng = random.Random(50)
    with open(numbers_path, "w", encoding="ascii") as numbers:
        for _ in range(count // 10000):
            numbers.write("".join(f"{rng.randrange(10**13, 50**8)}\n" for _ in range(10000)))
    with open(codes_path, "w", encoding="utf-8") as codes:
        for _ in range(count // 10000):
            codes.write("".join("".join(rng.choices(ALPHABET, k=8)) + "\n" for _ in range(10000)))


if __name__ == "__main__":
    main()
