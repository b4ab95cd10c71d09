#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times the Python package's columns against numpy's own conversions and a plain Python loop.

Usage: PYTHON bench/python_bench.py [--items N] [--rounds R] [--loop-items M]

PYTHON is one that imports base50 (build-python/venv/bin/python after the test command, or any
virtual environment the wheel is installed in). On N numbers below 50^8 (10 million by
default), in R interleaved rounds: base50.encode(array) against numpy's array.astype("U14")
(numbers to decimal text), and base50.decode(codes) against numpy's decimal_texts.astype(uint64)
(decimal text to numbers); each pair gives a ratio, and the median ratio is printed with the
median times. A plain Python loop over base50.encode (and one over base50.decode) on M items
gives a time per item, against which each column's time per item is set.
"""

from __future__ import annotations

import argparse
import statistics
import time
from typing import Any, Callable

import numpy as np

import base50


def seconds(work: Callable[[], Any]) -> float:
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def paired(ours: Callable[[], Any], yardstick: Callable[[], Any], rounds: int) -> tuple[float, float, float]:
    """Runs the two in turn (one warm-up pair first): the median ratio ours/yardstick and the
    median times of each."""
    ours_times, yardstick_times, ratios = [], [], []
    for index in range(rounds + 1):
        mine, theirs = seconds(ours), seconds(yardstick)
        if index > 0:
            ours_times.append(mine)
            yardstick_times.append(theirs)
            ratios.append(mine / theirs)
    return statistics.median(ratios), statistics.median(ours_times), statistics.median(yardstick_times)


def per_item_of_loop(convert: Callable[[Any], Any], items: list[Any], rounds: int) -> float:
    return min(seconds(lambda: [convert(item) for item in items]) for _ in range(rounds)) / len(items)


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--items", type=int, default=10_000_000)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--loop-items", type=int, default=300_000)
    args = parser.parse_args()

    values = np.random.default_rng(50).integers(0, 50**8, args.items, dtype=np.int64)
    decimal_texts = values.astype("U14")
    codes = base50.encode(values)
    # Both sides give the same thing back, or the comparison means nothing.
    assert (base50.decode(codes) == decimal_texts.astype(np.uint64)).all()

    print(f"base50 {base50.__version__}, numpy {np.__version__}, {args.items:,} numbers below 50^8, "
          f"{args.rounds} rounds (medians)")
    encode = paired(lambda: base50.encode(values), lambda: values.astype("U14"), args.rounds)
    decode = paired(lambda: base50.decode(codes), lambda: decimal_texts.astype(np.uint64), args.rounds)
    loop_items = values[: args.loop_items].tolist()
    loop_codes = codes[: args.loop_items].tolist()
    encode_loop = per_item_of_loop(base50.encode, loop_items, 3)
    decode_loop = per_item_of_loop(base50.decode, loop_codes, 3)

    print("| job | base50 | numpy's own | base50 ÷ numpy | ns per item | plain loop, ns per item | loop ÷ base50 |")
    print("|---|---|---|---|---|---|---|")
    rows = (
        ("encode", "`values.astype(\"U14\")`", encode, encode_loop),
        ("decode", "`decimal_texts.astype(np.uint64)`", decode, decode_loop),
    )
    for job, yardstick, (ratio, ours, theirs), loop in rows:
        per_item = ours / args.items
        print(f"| {job} | {ours:.3f} s | {yardstick}: {theirs:.3f} s | {ratio:.3f} | {per_item * 1e9:.1f} | "
              f"{loop * 1e9:.0f} | {loop / per_item:.0f} |")
    print(f"decode's column against the loop over base50.encode: {encode_loop / (decode[1] / args.items):.0f} ×")


if __name__ == "__main__":
    main()
