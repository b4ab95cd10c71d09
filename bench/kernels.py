#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times base50-cli with each line kernel forced, side by side, on the same files.

Usage: bench/kernels.py [--lines N] [--rounds R] [--cli PATH] [--dir DIR] [--to-files]

Makes N random 14-digit numbers below 50^8 and N random 8-symbol codes (UTF-8) once, kept in
DIR (bench/make_inputs.py). Each round runs base50-cli once with every kernel this processor
has (BASE50_KERNEL), in turn, for each verb, its output to /dev/null (or to a file, truncated
before the clock starts). Prints each kernel's median CPU time (user + system) and wall time,
and the median of the rounds' ratios of its CPU time to SSE2's in the same round: a ratio
compares runs made seconds apart, which holds better than single figures on a busy machine.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

import make_inputs

HERE = os.path.dirname(os.path.abspath(__file__))
KERNELS = ("plain", "sse2", "avx2", "avx512")


def run(cli, verb, kernel, stdin_path, out_path):
    """Wall and CPU seconds of one run, or None when the processor lacks the kernel."""
    env = dict(os.environ, BASE50_KERNEL=kernel)
    with open(stdin_path, "rb") as stdin, open(out_path, "wb") as stdout:
        start = time.perf_counter()
        child = subprocess.Popen([cli, verb], stdin=stdin, stdout=stdout, env=env)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"base50-cli {verb} with {kernel} failed with status {status}")
    return wall, usage.ru_utime + usage.ru_stime


def kernel_in_use(cli, kernel):
    """The kernel base50-cli reports when asked for this one (it falls back where it lacks it)."""
    env = dict(os.environ, BASE50_KERNEL=kernel)
    version = subprocess.run([cli, "--version"], env=env, capture_output=True, text=True, check=True).stdout
    return kernel in version.split()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "build", "cli", "base50-cli"))
    parser.add_argument("--dir", default="/tmp/base50-batch")
    parser.add_argument("--to-files", action="store_true", help="write the outputs to a file, not /dev/null")
    args = parser.parse_args()

    numbers, codes = make_inputs.inputs(args.lines, args.dir)
    kernels = [kernel for kernel in KERNELS if kernel_in_use(args.cli, kernel)]
    out_path = os.path.join(args.dir, "kernel.out") if args.to_files else os.devnull

    print(f"{args.lines:,} lines, {args.rounds} rounds, outputs to {'a file' if args.to_files else '/dev/null'}, "
          "medians")
    print(f"{'job':<8} {'kernel':<8} {'CPU':>8} {'wall':>8} {'CPU ÷ sse2':>11}")
    for verb, path in (("encode", numbers), ("decode", codes)):
        cpu = {kernel: [] for kernel in kernels}
        wall = {kernel: [] for kernel in kernels}
        for round_ in range(args.rounds + 1):
            for kernel in kernels:
                seconds, used = run(args.cli, verb, kernel, path, out_path)
                if round_ > 0:  # the first round warms the caches
                    wall[kernel].append(seconds)
                    cpu[kernel].append(used)
        for kernel in kernels:
            ratio = statistics.median(a / b for a, b in zip(cpu[kernel], cpu["sse2"])) if "sse2" in cpu else 0
            print(f"{verb:<8} {kernel:<8} {statistics.median(cpu[kernel]):>7.3f}s {statistics.median(wall[kernel]):>7.3f}s "
                  f"{ratio:>11.2f}")


if __name__ == "__main__":
    main()
