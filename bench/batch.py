#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times base50-cli against cat and coreutils base64 on the same files, in interleaved pairs.

Usage: bench/batch.py [--lines N] [--pairs P] [--cli PATH] [--floor PATH] [--dir DIR] [--python]

Makes N random 14-digit numbers below 50^8 and N random 8-symbol codes (UTF-8) once, kept in
DIR. For each verb it then runs base50-cli and a yardstick in turn, A B A B ..., P pairs each,
every output going to a file: the yardsticks are `cat FILE`, `base64 FILE`, and base50-cli
itself pinned to one core (`taskset -c 0`), and the bare I/O of the job (build/bench/io_floor:
the same reads and the same number of bytes written, nothing converted). Each pair gives a
ratio of wall times; the median of the ratios is printed, with the medians of wall time and CPU
time per line. "least ÷ bare I/O" is the ratio base50-cli would reach if its CPU time were
spread evenly over the machine's cores with no waiting: how near its bare I/O this machine lets
it come, whatever the pipeline does. --python adds one run of the plain Python converter
(bench/convert.py).
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

import make_inputs

HERE = os.path.dirname(os.path.abspath(__file__))


def timed(command, stdin_path, out_path):
    """Wall seconds and CPU seconds (user + system) of one run, its output to a file."""
    with open(stdin_path, "rb") as stdin, open(out_path, "wb") as stdout:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{' '.join(command)} failed with status {status}")
    return wall, usage.ru_utime + usage.ru_stime


def paired(command, yardstick, stdin_path, out_dir, pairs):
    """Runs the two commands in turn (one warm-up pair first); the median of the ratios A/B of
    wall time, and the medians of A's wall and CPU time."""
    ratios, walls, cpus = [], [], []
    for index in range(pairs + 1):
        wall, cpu = timed(command, stdin_path, os.path.join(out_dir, "a.out"))
        other, _ = timed(yardstick, stdin_path, os.path.join(out_dir, "b.out"))
        if index > 0:
            ratios.append(wall / other)
            walls.append(wall)
            cpus.append(cpu)
    return statistics.median(ratios), statistics.median(walls), statistics.median(cpus)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--pairs", type=int, default=9)
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "cli", "base50-cli"))
    parser.add_argument("--floor", default=os.path.join(HERE, "..", "build", "bench", "io_floor"))
    parser.add_argument("--dir", default="/tmp/base50-batch")
    parser.add_argument("--python", action="store_true", help="add one run of the plain Python converter")
    args = parser.parse_args()

    numbers, codes = make_inputs.inputs(args.lines, args.dir)

    print(f"{args.lines:,} lines per file, {args.pairs} interleaved pairs, outputs to files, medians")
    print(f"{'job':<8} {'wall':>8} {'CPU/line':>9} {'÷ cat':>7} {'÷ base64':>9} {'1 core ÷ 2':>11} "
          f"{'÷ bare I/O':>11} {'least ÷ bare I/O':>17} {'bare I/O ÷ cat':>15}")
    for verb, path in (("encode", numbers), ("decode", codes)):
        cli = [args.cli, verb]
        to_cat, wall, cpu = paired(cli, ["cat", path], path, args.dir, args.pairs)
        to_base64, _, _ = paired(cli, ["base64", path], path, args.dir, args.pairs)
        one_core, _, _ = paired(["taskset", "-c", "0"] + cli, cli, path, args.dir, args.pairs)
        # The output's size as a share of the input's, from base50-cli's own last output.
        percent = str(round(100 * os.path.getsize(os.path.join(args.dir, "b.out")) / os.path.getsize(path)))
        to_floor, _, _ = paired(cli, [args.floor, percent], path, args.dir, args.pairs)
        floor_to_cat, floor_wall, _ = paired([args.floor, percent], ["cat", path], path, args.dir, args.pairs)
        per_line = cpu / args.lines * 1e9
        least = cpu / os.cpu_count() / floor_wall
        print(f"{verb:<8} {wall:>7.3f}s {per_line:>7.1f}ns {to_cat:>7.2f} {to_base64:>9.2f} {one_core:>11.2f} "
              f"{to_floor:>11.2f} {least:>17.2f} {floor_to_cat:>15.2f}")
        if args.python:
            python, _ = timed([sys.executable, os.path.join(HERE, "convert.py"), verb], path,
                              os.path.join(args.dir, "a.out"))
            print(f"{'':<8} plain Python converter: {python:.1f}s, {python / wall:.0f} x base50-cli")


if __name__ == "__main__":
    main()
