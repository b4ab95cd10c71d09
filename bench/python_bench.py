#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times the Python package's columns against numpy's own conversions and a plain Python loop.

Usage: PYTHON bench/python_bench.py [--items N] [--rounds R] [--slice S] [--loop-items M]

PYTHON is one that imports base50 (build-python/venv/bin/python after the test command, or any
virtual environment the wheel is installed in). On N numbers below 50^8 (10 million by
default), in R interleaved rounds: base50.encode(array) against numpy's array.astype("U14")
(numbers to decimal text), and base50.decode(codes) against numpy's decimal_texts.astype(uint64)
(decimal text to numbers), and against the least numpy work on the same memory (a copy of the
`U8` codes; one read of them into a number per item); each pair gives a ratio, and the median ratio is printed with the
median times. Each job runs on the whole column (its results in fresh memory, whose first touch
the kernel pays for page by page) and on the same column in slices of S items (100,000 by
default: the memory of one slice's results is reused by the next). A plain Python loop over
base50.encode (and one over base50.decode) on M items gives a time per item, against which each
column's time per item is set.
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


def in_slices(convert: Callable[[Any], Any], items: Any, size: int) -> Callable[[], None]:
    def run() -> None:
        for start in range(0, len(items), size):
            convert(items[start : start + size])

    return run


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--items", type=int, default=10_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--slice", type=int, default=100_000)
    parser.add_argument("--loop-items", type=int, default=300_000)
    args = parser.parse_args()

    values = np.random.default_rng(50).integers(0, 50**8, args.items, dtype=np.int64)
    decimal_texts = values.astype("U14")
    codes = base50.encode(values)
    # Both sides give the same thing back, or the comparison means nothing.
    assert (base50.decode(codes) == decimal_texts.astype(np.uint64)).all()
    loop_encode = per_item_of_loop(base50.encode, values[: args.loop_items].tolist(), 3)
    loop_decode = per_item_of_loop(base50.decode, codes[: args.loop_items].tolist(), 3)

    print(f"base50 {base50.__version__} ({base50._native.kernel()} kernel), numpy {np.__version__}, "
          f"{args.items:,} numbers below 50^8, {args.rounds} rounds (medians)")
    print(f"plain Python loop, per item: base50.encode {loop_encode * 1e9:.0f} ns, "
          f"base50.decode {loop_decode * 1e9:.0f} ns")
    # What the whole column's results cost before any conversion: the kernel's first touch of
    # their fresh pages.
    touch = statistics.median(seconds(lambda: np.empty(args.items, "<U8").fill("")) for _ in range(3))
    print(f"fresh memory for {args.items:,} codes (<U8, {32 * args.items / 1e6:.0f} MB) filled once: {touch:.3f} s")
    print("| job | column | base50 | numpy's own | base50 ÷ numpy | base50 per item | loop over encode ÷ base50 |")
    print("|---|---|---|---|---|---|---|")
    # numpy's own conversions, then the least work numpy does that touches the same memory: a
    # copy of a `U8` column for encode, one read of it into one number per item (the XOR of its
    # four 8-byte words) for decode.
    jobs = (
        ("encode", base50.encode, values, values, lambda items: items.astype("U14"), "`values.astype(\"U14\")`"),
        ("encode", base50.encode, values, codes, lambda items: items.copy(), "`codes.copy()`"),
        ("decode", base50.decode, codes, decimal_texts, lambda items: items.astype(np.uint64),
         "`decimal_texts.astype(np.uint64)`"),
        ("decode", base50.decode, codes, codes,
         lambda items: np.bitwise_xor.reduce(items.view(np.uint64).reshape(-1, 4), axis=1),
         "XOR of each code's four words"),
    )
    for job, convert, items, numpy_items, numpy_convert, yardstick in jobs:
        for column, ours, theirs in (
            ("whole", lambda: convert(items), lambda: numpy_convert(numpy_items)),
            (f"slices of {args.slice:,}", in_slices(convert, items, args.slice),
             in_slices(numpy_convert, numpy_items, args.slice)),
        ):
            ratio, ours_time, theirs_time = paired(ours, theirs, args.rounds)
            per_item = ours_time / args.items
            print(f"| {job} | {column} | {ours_time:.3f} s | {yardstick}: {theirs_time:.3f} s | {ratio:.2f} | "
                  f"{per_item * 1e9:.1f} ns | {loop_encode / per_item:.0f} |")


if __name__ == "__main__":
    main()
