#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""PostgreSQL's column type base50 against a text column of codes and a bigint column of their
numbers: 1,000,000 codes, as text, inserted into a table keyed by each column (the key's index
built as the rows go in), then 200,000 of them looked up by key, one index probe each; and each
table's size and its key index's. The codes come as text, as a program sends them, so the text
column takes them as they are, the base50 column by its input and the bigint one by
base50_decode. Timed on the wall clock and by the server backend's CPU time, which other work on
a shared machine moves less; the medians of ROUNDS rounds, each running the three columns in a
different order. On a server of its own (UTF-8, locale C: text compares bytewise, its quickest).

    /usr/bin/python3 bench/sql_type.py [BUILD_DIR] [ROUNDS]   (BUILD_DIR from cmake -DBASE50_BUILD_SQL=ON)
"""
import os
import re
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
ROWS = 1_000_000
LOOKUPS = 200_000
PSQL = "/usr/lib/postgresql/15/bin/psql"
# Each column: its type, and how it takes a code given as text.
COLUMNS = {"base50": ("base50", "code::base50"), "text": ("text", "code"), "bigint": ("bigint", "base50_decode(code)")}

SETUP = f"""
CREATE EXTENSION base50;
-- Distinct codes of random values below 50^8, in a random order.
CREATE TABLE codes AS SELECT DISTINCT ON (n) base50_encode(n) AS code
  FROM (SELECT (random() * 39062499999999)::bigint AS n FROM generate_series(1, {ROWS + ROWS // 100})) AS r;
DELETE FROM codes WHERE ctid IN (SELECT ctid FROM codes OFFSET {ROWS});
CREATE TABLE shuffled AS SELECT code FROM codes ORDER BY random();
CREATE TABLE lookups AS SELECT code FROM shuffled ORDER BY random() LIMIT {LOOKUPS};
VACUUM ANALYZE shuffled, lookups;
-- One index probe a lookup key.
SET enable_hashjoin = off;
SET enable_mergejoin = off;
SET max_parallel_workers_per_gather = 0;
"""


def round_script(order, ticks):
    """Each column's table made afresh: the timed insert, a vacuum, the timed lookups, the sizes."""
    script = []
    for name in order:
        column_type, from_text = COLUMNS[name]
        script += [f"DROP TABLE IF EXISTS keyed_{name};",
                   f"CREATE TABLE keyed_{name} (id {column_type} PRIMARY KEY);",
                   f"\\! cat /proc/$BACKEND/stat >> {ticks}",
                   f"INSERT INTO keyed_{name} SELECT {from_text} FROM shuffled;",
                   f"\\! cat /proc/$BACKEND/stat >> {ticks}",
                   f"VACUUM ANALYZE keyed_{name};",
                   f"\\! cat /proc/$BACKEND/stat >> {ticks}",
                   f"SELECT count(*) FROM lookups WHERE EXISTS (SELECT FROM keyed_{name} AS k WHERE k.id = {from_text});",
                   f"\\! cat /proc/$BACKEND/stat >> {ticks}",
                   f"SELECT 'size {name}', pg_table_size('keyed_{name}'), pg_relation_size('keyed_{name}_pkey');"]
    return script


def main():
    server = subprocess.run([os.path.join(ROOT, "postgresql", "tests", "private_server.sh"), "start", BUILD],
                            capture_output=True, text=True, check=True)
    folder, user = server.stdout.split()
    try:
        ticks = os.path.join(folder, "ticks.txt")
        script = [SETUP, "SELECT pg_backend_pid() AS pid \\gset", "\\setenv BACKEND :pid", "\\timing on"]
        orders = []
        names = list(COLUMNS)
        for number in range(ROUNDS):
            order = names[number % 3:] + names[:number % 3]
            orders.append(order)
            script += round_script(order, ticks)
        script += ["\\timing off", "EXPLAIN (COSTS OFF) SELECT count(*) FROM lookups WHERE EXISTS "
                   "(SELECT FROM keyed_base50 AS k WHERE k.id = code::base50);"]
        output = subprocess.run([PSQL, "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", folder, "-U", user,
                                 "-d", "postgres"], input="\n".join(script) + "\n", capture_output=True, text=True,
                                check=True).stdout
        milliseconds = [float(ms) for ms in re.findall(r"^Time: ([0-9.]+) ms", output, re.M)]
        # Per column: DROP, CREATE, INSERT, VACUUM, SELECT, sizes; the insert and lookup are 3rd and 5th.
        per_round = 6
        with open(ticks) as lines:
            used = [sum(int(field) for field in line.rsplit(")", 1)[1].split()[11:13]) for line in lines]
        hertz = os.sysconf("SC_CLK_TCK")
        wall = {name: {"insert": [], "lookup": []} for name in names}
        cpu = {name: {"insert": [], "lookup": []} for name in names}
        step = 0
        for number, order in enumerate(orders):
            for position, name in enumerate(order):
                first = (number * 3 + position) * per_round
                wall[name]["insert"].append(milliseconds[first + 2] / 1000)
                wall[name]["lookup"].append(milliseconds[first + 4] / 1000)
                t = used[step * 4:step * 4 + 4]
                cpu[name]["insert"].append((t[1] - t[0]) / hertz)
                cpu[name]["lookup"].append((t[3] - t[2]) / hertz)
                step += 1
        sizes = {line.split("|")[0][5:]: line.split("|")[1:] for line in output.splitlines()
                 if line.startswith("size ")}
        print(f"PostgreSQL, {ROWS:,} codes from text, {LOOKUPS:,} lookups, medians of {ROUNDS} rounds")
        print("| column | insert, wall | insert, backend CPU | lookups, wall | lookups, backend CPU "
              "| per lookup (CPU) | table | key index |")
        print("|---|---|---|---|---|---|---|---|")
        for name in names:
            median = {kind: {job: statistics.median(values[name][job]) for job in ("insert", "lookup")}
                      for kind, values in (("wall", wall), ("cpu", cpu))}
            table, index = (int(size) for size in sizes[name])
            print(f"| `{COLUMNS[name][0]}` | {median['wall']['insert']:.2f} s | {median['cpu']['insert']:.2f} s "
                  f"| {median['wall']['lookup']:.3f} s | {median['cpu']['lookup']:.3f} s "
                  f"| {median['cpu']['lookup'] / LOOKUPS * 1e9:.0f} ns | {table / 2**20:.1f} MiB | {index / 2**20:.1f} MiB |")
        plan = [line for line in output.splitlines() if "Scan" in line or "Loop" in line]
        print("lookup plan:", "; ".join(line.strip() for line in plan))
    finally:
        subprocess.run([os.path.join(ROOT, "postgresql", "tests", "private_server.sh"), "stop", folder], check=True)


main()
