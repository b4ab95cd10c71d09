#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A client of the column type base50: psycopg2 (Debian's python3-psycopg2) writes codes and
Python ints into a base50 column and reads them back, its refusals arrive with their SQLSTATE, and
binary COPY goes out and in through the client. Run by regress.sh on its own server (PGHOST,
PGUSER and PGDATABASE set), in a database where the extension is installed.

    PGHOST=... PGUSER=... PGDATABASE=... /usr/bin/python3 postgresql/tests/client.py
"""
import io
import unittest

import psycopg2
import psycopg2.errors


class Base50Column(unittest.TestCase):
    def setUp(self):
        self.db = psycopg2.connect("")
        self.db.autocommit = True
        self.cursor = self.db.cursor()
        self.cursor.execute("CREATE TEMPORARY TABLE client_codes (id base50 PRIMARY KEY, note text)")

    def tearDown(self):
        self.db.close()

    def test_codes_and_numbers_in_and_out(self):
        rows = [("HZ", "short"), (" 000J@WZœ ", "blanks"), ("}}}}}}}}", "largest")]
        self.cursor.executemany("INSERT INTO client_codes VALUES (%s, %s)", rows)
        # A Python int inserts as it is (the casts from numbers are by assignment), or by the
        # explicit casts.
        self.cursor.executemany("INSERT INTO client_codes VALUES (%s, %s)",
                                [(0, "int"), (2**31, "past integer"), (886, "int")])
        self.cursor.execute("INSERT INTO client_codes VALUES (%s::bigint::base50, 'cast')", (887,))
        # The column comes back as its code, a str; ::bigint gives the number, an int.
        self.cursor.execute("SELECT id, id::bigint AS number, note FROM client_codes ORDER BY id")
        self.assertEqual(self.cursor.fetchall(), [
            ("00000000", 0, "int"), ("000000HZ", 885, "short"), ("000000H!", 886, "int"), ("000000H@", 887, "cast"),
            ("000J@WZœ", 123456789, "blanks"), ("006_T_M{", 2**31, "past integer"),
            ("}}}}}}}}", 39062499999999, "largest")])
        # A parameter is compared by value: a code in any form, or a number by the explicit casts
        # (no operator compares a base50 with a number).
        for query, parameter in [("SELECT note FROM client_codes WHERE id = %s", "0000000000HZ"),
                                 ("SELECT note FROM client_codes WHERE id = %s::bigint::base50", 885)]:
            with self.subTest(parameter=parameter):
                self.cursor.execute(query, (parameter,))
                self.assertEqual(self.cursor.fetchall(), [("short",)])
        with self.assertRaises(psycopg2.errors.UndefinedFunction):
            self.cursor.execute("SELECT note FROM client_codes WHERE id = %s", (885,))

    def test_the_readme_s_example(self):
        self.cursor.execute("CREATE TEMPORARY TABLE t (id base50 PRIMARY KEY)")
        cursor = self.cursor
        cursor.execute("INSERT INTO t VALUES (%s), (%s)", (885, "000J@WZœ"))
        cursor.execute("SELECT id, id::bigint FROM t WHERE id = %s::bigint::base50", (885,))
        self.assertEqual(cursor.fetchall(), [("000000HZ", 885)])

    def test_refusals_arrive_with_their_sqlstate(self):
        cases = [("hz", psycopg2.errors.InvalidTextRepresentation, "not a code: 'hz'"),
                 ("100000000", psycopg2.errors.NumericValueOutOfRange, "too big for 8 symbols: '100000000'"),
                 (-1, psycopg2.errors.InvalidTextRepresentation, "not a decimal number: '-1'"),
                 (50**8, psycopg2.errors.NumericValueOutOfRange, "too big for 8 symbols: '39062500000000'"),
                 (2**64, psycopg2.errors.NumericValueOutOfRange, "too big for 8 symbols: '18446744073709551616'")]
        for code, error, message in cases:
            with self.subTest(code=code):
                with self.assertRaises(error) as refused:
                    self.cursor.execute("INSERT INTO client_codes VALUES (%s, 'refused')", (code,))
                self.assertEqual(refused.exception.diag.message_primary, message)
        self.cursor.execute("INSERT INTO client_codes VALUES ('HZ', 'first')")
        with self.assertRaises(psycopg2.errors.UniqueViolation):
            self.cursor.execute("INSERT INTO client_codes VALUES (%s, 'second')", ("000000HZ",))

    def test_binary_copy_out_and_in(self):
        self.cursor.execute("INSERT INTO client_codes SELECT (n * 390625)::base50, n::text"
                            " FROM generate_series(0::bigint, 999) AS n")
        data = io.BytesIO()
        self.cursor.copy_expert("COPY client_codes TO STDOUT (FORMAT binary)", data)
        # The value as bigint's 8 bytes, big-endian, after the field's length.
        self.assertIn((8).to_bytes(4, "big") + (999 * 390625).to_bytes(8, "big"), data.getvalue())
        self.cursor.execute("CREATE TEMPORARY TABLE client_copied (LIKE client_codes)")
        data.seek(0)
        self.cursor.copy_expert("COPY client_copied FROM STDIN (FORMAT binary)", data)
        self.cursor.execute("SELECT count(*) FROM client_codes FULL JOIN client_copied USING (id, note)"
                            " WHERE client_codes.id IS NULL OR client_copied.id IS NULL")
        self.assertEqual(self.cursor.fetchone(), (0,))
        self.cursor.execute("SELECT count(*) FROM client_copied")
        self.assertEqual(self.cursor.fetchone(), (1000,))


if __name__ == "__main__":
    unittest.main()
