#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times base50-cli against coreutils base64 and a plain Python converter on the same files.

Usage: bench/batch.py [--lines N] [--runs R] [--cli PATH] [--dir DIR]
Makes N random 14-digit numbers and N random 8-symbol codes (once, kept in DIR), then for each
file times `base50-cli encode|decode < file > out`, `base64 file > out` and
`python3 bench/convert.py encode|decode < file > out`, best of R runs (Python: one run).
"""
import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def best_time(command, stdin_path, out_path, runs):
    best = float("inf")
    for _ in range(runs):
        with open(stdin_path, "rb") as stdin, open(out_path, "wb") as stdout:
            start = time.perf_counter()
            subprocess.run(command, stdin=stdin, stdout=stdout, check=True)
            best = min(best, time.perf_counter() - start)
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "cli", "base50-cli"))
    parser.add_argument("--dir", default="/tmp/base50-batch")
    parser.add_argument("--skip-python", action="store_true", help="leave out the slow Python runs")
    args = parser.parse_args()

    os.makedirs(args.dir, exist_ok=True)
    numbers = os.path.join(args.dir, f"numbers-{args.lines}.txt")
    codes = os.path.join(args.dir, f"codes-{args.lines}.txt")
    if not (os.path.exists(numbers) and os.path.exists(codes)):
        subprocess.run([sys.executable, os.path.join(HERE, "make_inputs.py"), str(args.lines), numbers, codes],
                       check=True)
    out = os.path.join(args.dir, "out.txt")

    print(f"{args.lines:,} lines per file, best of {args.runs} runs (Python: 1 run), output to a file")
    print(f"{'job':<8} {'base50-cli':>11} {'base64':>9} {'python':>9} {'cli/base64':>11} {'python/cli':>11}")
    for verb, path in (("encode", numbers), ("decode", codes)):
        # Alternating runs, so that a busy moment of the machine hits both alike.
        cli = base64 = float("inf")
        for _ in range(args.runs):
            cli = min(cli, best_time([args.cli, verb], path, out, 1))
            base64 = min(base64, best_time(["base64", path], path, out, 1))
        python = float("nan")
        if not args.skip_python:
            python = best_time([sys.executable, os.path.join(HERE, "convert.py"), verb], path, out, 1)
        print(f"{verb:<8} {cli:>10.3f}s {base64:>8.3f}s {python:>8.2f}s {cli / base64:>11.2f} {python / cli:>11.1f}")


if __name__ == "__main__":
    main()
