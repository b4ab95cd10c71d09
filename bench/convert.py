#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The obvious Python converter, for comparison: encode or decode standard input line by line."""
import sys

ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#œ-$%_()«&{}"


def encode(text):
    if not text.isdigit() or not text.isascii():
        return "00000000"
    value = int(text)
    code = ""
    for _ in range(8):
        code = ALPHABET[value % 50] + code
        value //= 50
    return code


def decode(text):
    value = 0
    for symbol in text:
        index = ALPHABET.find(symbol)
        if index < 0:
            return "-1"
        value = value * 50 + index
    return str(value)


def main():
    convert = encode if sys.argv[1] == "encode" else decode
    for line in sys.stdin:
        print(convert(line.rstrip("\r\n")))


if __name__ == "__main__":
    main()
