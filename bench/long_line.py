#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times base50-cli on one line of a gigabyte fed through a pipe, and reads its peak memory:
both stay those of a short line's work, whatever the line's length.

    bench/long_line.py [build/cli/base50-cli] [bytes]
"""
import os
import subprocess
import sys
import time

CHUNK = 1 << 20


def run(cli, verb, fill, tail, total):
    """Feeds `fill` repeated to `total` bytes, then `tail`; returns seconds, peak KiB, output."""
    out_read, out_write = os.pipe()
    start = time.perf_counter()
    process = subprocess.Popen([cli, verb], stdin=subprocess.PIPE, stdout=out_write, stderr=subprocess.STDOUT)
    os.close(out_write)
    block = fill * CHUNK
    for _ in range(total // CHUNK):
        process.stdin.write(block)
    process.stdin.write(tail)
    process.stdin.close()
    output = b""
    while chunk := os.read(out_read, 65536):
        output += chunk
    _, _, usage = os.wait4(process.pid, 0)
    return time.perf_counter() - start, usage.ru_maxrss, output.decode(errors="replace").strip()


def main():
    cli = sys.argv[1] if len(sys.argv) > 1 else "build/cli/base50-cli"
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000_000
    print(f"| job | line | wall time | peak memory | result |")
    print(f"|---|---|---|---|---|")
    for verb, fill, tail, what in (("encode", b"0", b"885\n", "zeros, then 885"),
                                   ("decode", b"0", b"HZ\n", "zeros, then HZ"),
                                   ("encode", b"7", b"\n", "sevens: overflows")):
        seconds, kib, output = run(cli, verb, fill, tail, total)
        print(f"| {verb} | {total / 1e9:g} GB of {what} | {seconds:.2f} s | {kib / 1024:.1f} MiB | `{output[:60]}` |")


main()
