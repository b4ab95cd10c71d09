#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The SQLite extension, loaded as users load it: by Python's sqlite3 module and by the sqlite3
shell, without naming an entry point. Its results and messages are base50-cli's.

    /usr/bin/python3 sqlite/tests/sqlite_test.py BUILD_DIR   (base50.so in BUILD_DIR/sqlite)
"""
import json
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest

BUILD = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build")
MODULE = os.path.join(BUILD, "sqlite", "base50.so")
CLI = os.path.join(BUILD, "cli", "base50-cli")
ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#œ-$%_()«&{}"
CODE_VALUES = 50**8
CONFORMANCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "conversion", "tests",
                           "conformance.jsonl")


def connect(path=":memory:"):
    connection = sqlite3.connect(path)
    connection.enable_load_extension(True)
    # No entry point named: SQLite derives it from the file's name.
    connection.load_extension(MODULE)
    connection.enable_load_extension(False)
    return connection


def cli(verb, items):
    """base50-cli's result for each item: its output line, or its message when refused."""
    run = subprocess.run([CLI, verb], input="".join(f"{item}\n" for item in items).encode(),
                         capture_output=True, check=False)
    lines = run.stdout.decode().split("\n")[:-1]
    assert len(lines) == len(items), run.stderr
    for message in run.stderr.decode().splitlines():
        number, text = re.fullmatch(r"base50-cli: line (\d+): (.*)", message).groups()
        lines[int(number) - 1] = text
    return lines


def sql_result(connection, function, item):
    """The function's result for one item, or the SQL error's message."""
    try:
        return connection.execute(f"SELECT {function}(?)", (item,)).fetchone()[0]
    except sqlite3.OperationalError as error:
        return str(error)


def sample_numbers(rng):
    edges = [0, 1, 49, 50, 885, 2**53, CODE_VALUES - 1, CODE_VALUES]
    return edges + [rng.randrange(CODE_VALUES) for _ in range(20_000)] + [rng.randrange(2**63) for _ in range(100)]


def sample_codes(rng):
    symbols = ALPHABET + "hz ~é"  # a few that are no symbols, and the blank
    return ["000000HZ", "HZ", " HZ ", "}}}}}}}}", "100000000", "hz", "", " "] + [
        "".join(rng.choice(symbols if rng.random() < 0.05 else ALPHABET) for _ in range(rng.randint(1, 9)))
        for _ in range(20_000)
    ]


class Loading(unittest.TestCase):
    def test_python_loads_it_without_an_entry_point(self):
        self.assertEqual(connect().execute("SELECT base50_encode(885)").fetchone(), ("000000HZ",))

    def test_the_shell_loads_it_by_name_without_an_entry_point(self):
        # load_extension() returns NULL, which the shell prints as an empty line.
        for load, output in ((".load ./base50", "000000HZ\n"),
                             ("SELECT load_extension('./base50');", "\n000000HZ\n"),
                             (f"SELECT load_extension('{MODULE}');", "\n000000HZ\n")):
            with self.subTest(load=load):
                shell = subprocess.run(["sqlite3", ":memory:", load, "SELECT base50_encode(885);"],
                                       cwd=os.path.dirname(MODULE), capture_output=True, text=True, check=False)
                self.assertEqual((shell.stdout, shell.stderr), (output, ""))

    def test_the_entry_point_is_the_one_the_file_name_gives_and_the_only_export(self):
        symbols = subprocess.run(["nm", "-D", "--defined-only", MODULE], capture_output=True, text=True,
                                 check=True).stdout.splitlines()
        self.assertEqual([symbol.split()[-1] for symbol in symbols], ["sqlite3_base_init"])

    def test_under_another_name_it_loads_only_with_the_entry_point_named(self):
        with tempfile.TemporaryDirectory() as folder:
            renamed = shutil.copy(MODULE, os.path.join(folder, "codes.so"))
            connection = sqlite3.connect(":memory:")
            connection.enable_load_extension(True)
            with self.assertRaisesRegex(sqlite3.OperationalError, "sqlite3_codes_init"):
                connection.load_extension(renamed)
            connection.execute("SELECT load_extension(?, 'sqlite3_base_init')", (renamed,))
            self.assertEqual(connection.execute("SELECT base50_decode('HZ')").fetchone(), (885,))


class Conversions(unittest.TestCase):
    def setUp(self):
        self.db = connect()

    def test_values_and_texts_as_base50_cli_converts_them(self):
        cases = [
            # (argument, result or message)
            (885, "000000HZ"),
            ("885", "000000HZ"),
            (" 123456789\t", "000J@WZœ"),
            (CODE_VALUES - 1, "}}}}}}}}"),
            (CODE_VALUES, "too big for 8 symbols: '39062500000000'"),
            (2**63 - 1, "too big for 8 symbols: '9223372036854775807'"),
            (-5, "not a decimal number: '-5'"),
            (885.0, "not a decimal number: '885.0'"),
            ("12a", "not a decimal number: '12a'"),
            ("", "not a decimal number: ''"),
        ]
        expected = cli("encode", [str(argument) for argument, _ in cases])
        for (argument, result), oracle in zip(cases, expected):
            with self.subTest(argument=argument):
                self.assertEqual(result, oracle)
                self.assertEqual(sql_result(self.db, "base50_encode", argument), result)

    def test_codes_as_base50_cli_decodes_them(self):
        cases = [
            ("000000HZ", 885),
            (" HZ ", 885),
            ("000J@WZœ", 123456789),
            ("hz", "not a code: 'hz'"),
            ("100000000", "too big for 8 symbols: '100000000'"),
            ("", "not a code: ''"),
        ]
        expected = cli("decode", [code for code, _ in cases])
        for (code, result), oracle in zip(cases, expected):
            with self.subTest(code=code):
                self.assertEqual(str(result), oracle)
                self.assertEqual(sql_result(self.db, "base50_decode", code), result)
                self.assertEqual(sql_result(self.db, "base50_is_code", code), int(isinstance(result, int)))

    def test_a_sample_gives_base50_cli_s_results_and_messages(self):
        rng = random.Random(50)
        numbers = sample_numbers(rng)
        codes = sample_codes(rng)
        for function, verb, items, arguments in (
            ("base50_encode", "encode", numbers, numbers),
            ("base50_encode", "encode", numbers, [str(number) for number in numbers]),
            ("base50_decode", "decode", codes, codes),
        ):
            got = [str(sql_result(self.db, function, argument)) for argument in arguments]
            self.assertEqual(got, cli(verb, items), f"{function} on {type(arguments[0]).__name__}")
        is_code = [sql_result(self.db, "base50_is_code", code) for code in codes]
        self.assertEqual(is_code, [int(line.isdigit()) for line in cli("decode", codes)])

    def test_expressions(self):
        """Values only SQL makes: a NUL inside text, and items of every size."""
        cases = [
            # (expression, result or message)
            ("base50_is_code('HZ' || char(0) || 'x')", 0),
            ("base50_decode('HZ' || char(0) || 'x')", "not a code: 'HZ?x'"),
            ("base50_encode('885' || char(0))", "not a decimal number: '885?'"),
            ("base50_encode(CAST(x'383835' AS TEXT))", "000000HZ"),
            ("base50_decode(x'00')", "not a code: '?'"),
            ("base50_decode('')", "not a code: ''"),
            # 1 MB and 100 MB items: zeros before a code are no part of its value.
            ("base50_decode(hex(zeroblob(500000)) || 'HZ')", 885),
            ("base50_encode(hex(zeroblob(50000000)) || '885')", "000000HZ"),
            ("base50_encode(replace(hex(zeroblob(500000)), '0', '7'))", f"too big for 8 symbols: '{'7' * 40}'..."),
            ("base50_decode(replace(hex(zeroblob(50000000)), '0', 'h'))", f"not a code: '{'h' * 40}'..."),
            # Each function takes one item, and SQLite itself refuses any other count.
            ("base50_encode(885, 1)", "wrong number of arguments to function base50_encode()"),
            ("base50_decode()", "wrong number of arguments to function base50_decode()"),
            ("base50_is_code('HZ', 'HZ')", "wrong number of arguments to function base50_is_code()"),
        ]
        for expression, result in cases:
            with self.subTest(expression=expression):
                try:
                    got = self.db.execute(f"SELECT {expression}").fetchone()[0]
                except sqlite3.OperationalError as error:
                    got = str(error)
                self.assertEqual(got, result)

    def test_the_conformance_cases(self):
        """The format's conformance cases of the exact rules in UTF-8, the rules SQL offers."""
        with open(CONFORMANCE, encoding="utf-8") as cases:
            for case in map(json.loads, cases):
                if (case["rules"], case["encoding"]) != ("exact", "utf-8"):
                    continue
                item = case["input"]
                item = "".join(text * count for text, count in item) if isinstance(item, list) else item
                with self.subTest(case=str(case)[:80]):
                    got = sql_result(self.db, f"base50_{case['direction']}", item)
                    self.assertEqual(str(got), case.get("result", case.get("message")))

    def test_null_gives_null(self):
        row = self.db.execute("SELECT base50_encode(NULL), base50_decode(NULL), base50_is_code(NULL)").fetchone()
        self.assertEqual(row, (None, None, None))

    def test_results_are_text_and_integers(self):
        row = self.db.execute("SELECT typeof(base50_encode(885)), typeof(base50_decode('HZ')),"
                              " typeof(base50_is_code('HZ'))").fetchone()
        self.assertEqual(row, ("text", "integer", "integer"))


class InASchema(unittest.TestCase):
    """Deterministic and innocuous: the functions work in an index, a generated column, a view
    and a CHECK, also in a file opened with PRAGMA trusted_schema=OFF."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "items.db")
        with connect(self.path) as db:
            db.executescript("""
                CREATE TABLE items (
                    number INTEGER,
                    code TEXT GENERATED ALWAYS AS (base50_encode(number)) STORED,
                    shown TEXT CHECK (base50_is_code(shown)));
                CREATE INDEX items_by_code ON items (base50_encode(number));
                CREATE VIEW items_decoded AS SELECT number, base50_decode(shown) AS shown_number FROM items;
                """)

    def test_a_schema_of_untrusted_file_uses_them(self):
        db = connect(self.path)
        db.execute("PRAGMA trusted_schema=OFF")
        db.executemany("INSERT INTO items (number, shown) VALUES (?, ?)", [(885, "HZ"), (49, "0}")])
        self.assertEqual(db.execute("SELECT number, code FROM items ORDER BY number").fetchall(),
                         [(49, "0000000}"), (885, "000000HZ")])
        self.assertEqual(db.execute("SELECT * FROM items_decoded ORDER BY number").fetchall(), [(49, 49), (885, 885)])
        query = "SELECT number FROM items WHERE base50_encode(number) = '000000HZ'"
        self.assertIn("USING INDEX items_by_code", str(db.execute("EXPLAIN QUERY PLAN " + query).fetchall()))
        self.assertEqual(db.execute(query).fetchall(), [(885,)])
        with self.assertRaisesRegex(sqlite3.IntegrityError, "CHECK constraint failed"):
            db.execute("INSERT INTO items (number, shown) VALUES (1, 'hz')")
        with self.assertRaisesRegex(sqlite3.OperationalError, "too big for 8 symbols: '39062500000000'"):
            db.execute("INSERT INTO items (number) VALUES (39062500000000)")


# One writer and reader of the shared database: transactions of inserts, each row then found
# through the index on its generated code, and codes decoded back, all through the extension.
WORKER = r"""
import random, sqlite3, sys
module, path, seed = sys.argv[1], sys.argv[2], int(sys.argv[3])
db = sqlite3.connect(path, timeout=60, isolation_level=None)
db.enable_load_extension(True)
db.load_extension(module)
rng = random.Random(seed)
for _ in range(40):
    numbers = [rng.randrange(50**8) for _ in range(50)]
    db.execute("BEGIN IMMEDIATE")
    db.executemany("INSERT INTO items (number) VALUES (?)", [(n,) for n in numbers])
    db.execute("COMMIT")
    for n in numbers[:5]:
        found = db.execute("SELECT number, base50_decode(code) FROM items WHERE code = base50_encode(?)", (n,)).fetchall()
        assert found and all(row == (n, n) for row in found), (n, found)
"""


class UnderLoad(unittest.TestCase):
    def test_processes_share_a_wal_database(self):
        """Four processes write and read one WAL database through the extension at once: every
        row's generated code is base50-cli's, and the file passes its integrity check."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "shared.db")
            with connect(path) as db:
                db.execute("PRAGMA journal_mode=WAL")
                db.executescript("""
                    CREATE TABLE items (number INTEGER, code TEXT GENERATED ALWAYS AS (base50_encode(number)) STORED);
                    CREATE INDEX items_by_code ON items (code);
                    """)
            workers = [subprocess.Popen([sys.executable, "-c", WORKER, MODULE, path, str(seed)]) for seed in range(4)]
            self.assertEqual([worker.wait(timeout=300) for worker in workers], [0] * 4)
            db = connect(path)
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchall(), [("ok",)])
            rows = db.execute("SELECT number, code FROM items ORDER BY rowid").fetchall()
            self.assertEqual(len(rows), 4 * 40 * 50)
            self.assertEqual([code for _, code in rows], cli("encode", [number for number, _ in rows]))
            db.close()


if __name__ == "__main__":
    unittest.main()
