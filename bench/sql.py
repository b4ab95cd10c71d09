#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The SQL extensions against each database's own function, in pairs run side by side:
SQLite's sum(length(base50_encode(value))) over a table of 10 million rows against
sum(length(hex(value))), and PostgreSQL's sum(length(base50_encode(i))) over
generate_series(1, 10000000) against sum(length(to_hex(i))), on a server of its own. Each query
is timed on the wall clock and by the CPU time of the process that runs it (this one for
SQLite, the server's backend for PostgreSQL), which other work on a shared machine moves less.

    /usr/bin/python3 bench/sql.py [BUILD_DIR] [PAIRS]   (BUILD_DIR from cmake -DBASE50_BUILD_SQL=ON)
"""
import os
import re
import sqlite3
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
PAIRS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
ROWS = 10_000_000
PSQL = "/usr/lib/postgresql/15/bin/psql"


def report(database, ours, theirs, clock, times):
    """Median times, and the median of each pair's ratio."""
    ratios = [a / b for a, b in zip(times[ours], times[theirs])]
    print(f"{database}, {clock}: {ours}: {statistics.median(times[ours]):.3f} s, {theirs}: "
          f"{statistics.median(times[theirs]):.3f} s, ratio {statistics.median(ratios):.2f} "
          f"(pairs: {min(ratios):.2f} to {max(ratios):.2f})")


def sqlite_pairs():
    db = sqlite3.connect(":memory:")
    db.enable_load_extension(True)
    db.load_extension(os.path.join(BUILD, "sqlite", "base50.so"))
    db.execute("CREATE TABLE numbers (value INTEGER)")
    db.execute(f"WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}) "
               "INSERT INTO numbers SELECT i FROM n")
    queries = {f"{f}(value)": f"SELECT sum(length({f}(value))) FROM numbers" for f in ("base50_encode", "hex")}
    wall = {name: [] for name in queries}
    cpu = {name: [] for name in queries}
    for pair in range(PAIRS):
        # Each pair starts with the other query, so that neither always runs on a warmer machine.
        for name in (list(queries) if pair % 2 == 0 else list(reversed(queries))):
            started, started_cpu = time.perf_counter(), time.process_time()
            db.execute(queries[name]).fetchone()
            wall[name].append(time.perf_counter() - started)
            cpu[name].append(time.process_time() - started_cpu)
    for clock, times in (("wall", wall), ("CPU", cpu)):
        report("SQLite, 10 million rows", "base50_encode(value)", "hex(value)", clock, times)


def postgresql_pairs():
    server = subprocess.run([os.path.join(ROOT, "postgresql", "tests", "private_server.sh"), "start", BUILD],
                            capture_output=True, text=True, check=True)
    folder, user = server.stdout.split()
    try:
        queries = {f"{f}(i)": f"SELECT sum(length({f}(i))) FROM generate_series(1, {ROWS}) AS i;"
                   for f in ("base50_encode", "to_hex")}
        # The backend's CPU time (utime and stime, in clock ticks) is read after each query.
        ticks = os.path.join(folder, "ticks.txt")
        script = ["CREATE EXTENSION base50;", "SELECT pg_backend_pid() AS pid \\gset", "\\setenv BACKEND :pid",
                  "\\timing on", f"\\! cat /proc/$BACKEND/stat > {ticks}"]
        order = []
        for pair in range(PAIRS):
            for name in (list(queries) if pair % 2 == 0 else list(reversed(queries))):
                script += [queries[name], f"\\! cat /proc/$BACKEND/stat >> {ticks}"]
                order.append(name)
        output = subprocess.run([PSQL, "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", folder, "-U", user, "-d", "postgres"],
                                input="\n".join(script) + "\n", capture_output=True, text=True, check=True).stdout
        milliseconds = [float(ms) for ms in re.findall(r"^Time: ([0-9.]+) ms", output, re.M)]
        with open(ticks) as lines:
            # Fields 14 and 15, after the command's name in parentheses.
            used = [sum(int(field) for field in line.rsplit(")", 1)[1].split()[11:13]) for line in lines]
        hertz = os.sysconf("SC_CLK_TCK")
        wall = {name: [] for name in queries}
        cpu = {name: [] for name in queries}
        for name, ms, before, after in zip(order, milliseconds, used[:-1], used[1:], strict=True):
            wall[name].append(ms / 1000)
            cpu[name].append((after - before) / hertz)
        for clock, times in (("wall", wall), ("backend CPU", cpu)):
            report("PostgreSQL, generate_series(1, 10000000)", "base50_encode(i)", "to_hex(i)", clock, times)
    finally:
        subprocess.run([os.path.join(ROOT, "postgresql", "tests", "private_server.sh"), "stop", folder], check=True)


sqlite_pairs()
postgresql_pairs()
