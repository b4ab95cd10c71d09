#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The sheet functions on a real, headless LibreOffice Calc: the format's conformance cases
through BASE50ENCODE, BASE50DECODE and BASE50ISCODE (results and error values), empty, number and
text cells, an array formula over a column, documents saved and reopened (and the stored
functions.ods), and the formula recipe in Calc and through an .xlsx.

    /usr/bin/python3 spreadsheet/tests/calc_test.py BUILD_DIR    the extension of BUILD_DIR/spreadsheet
    /usr/bin/python3 spreadsheet/tests/calc_test.py --installed  the one installed in LibreOffice
    ... BUILD_DIR --write-fixture    writes spreadsheet/tests/functions.ods anew

One soffice serves every case: started here with a profile in a temporary folder, reached over a
pipe, and killed by its process id (its process group) however the tests end.
"""
import json
import os
import random
import re
import sys
import tempfile
import unittest
import zipfile

import uno
from com.sun.star.sheet.FillDirection import TO_BOTTOM

from office import Office, property_values

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
CONFORMANCE = os.path.join(SOURCE, "conversion", "tests", "conformance.jsonl")
FIXTURE = os.path.join(HERE, "functions.ods")
RECIPE = os.path.join(SOURCE, "spreadsheet", "recipe")
CODE_VALUES = 50**8
ADDIN = "io.github.base50.SheetFunctions"

# What a cell shows: ("text", str), ("value", float) or ("error", the error's text).
VALUE_ERROR = ("error", "#VALUE!")
EMPTY = ("text", "")


OFFICE = None


def shown(cell):
    """What a formula cell shows, as ("text", ...), ("value", ...) or ("error", ...)."""
    if cell.getError():
        return ("error", cell.getString())
    kind = cell.getPropertyValue("FormulaResultType2")
    return ("text", cell.getString()) if kind == 2 else ("value", cell.getValue())


def put(cell, item):
    """An item into a cell: None leaves it empty, a str is a text cell, a number a number cell."""
    if isinstance(item, str):
        cell.setString(item)
    elif item is not None:
        cell.setValue(float(item))  # numbers past 32 bits cross UNO as doubles


def input_of(case):
    item = case["input"]
    return "".join(text * count for text, count in item) if isinstance(item, list) else item


def exact_cases():
    with open(CONFORMANCE, encoding="utf-8") as lines:
        return [case for case in map(json.loads, lines)
                if (case["rules"], case["encoding"]) == ("exact", "utf-8")]


def expected_of(case):
    """What the sheet shows for a case: the result, #VALUE! for a refusal; an empty text gives an
    empty result (a sheet cannot tell it from an empty cell)."""
    if input_of(case) == "":
        return EMPTY
    if "status" in case:
        return VALUE_ERROR
    return ("text", case["result"]) if case["direction"] == "encode" else ("value", float(case["result"]))


def fill(sheet, column, items, first_row=0):
    for row, item in enumerate(items):
        put(sheet.getCellByPosition(column, first_row + row), item)


def formulas(sheet, column, text, rows, first_row=0):
    """The formula `text` with {} as the row's cell in column A, one a row."""
    for row in range(rows):
        sheet.getCellByPosition(column, first_row + row).setFormula(text.format("A%d" % (first_row + row + 1)))


def column_shown(sheet, column, rows, first_row=0):
    return [shown(sheet.getCellByPosition(column, first_row + row)) for row in range(rows)]


class Conformance(unittest.TestCase):
    def test_the_cases_as_text_cells(self):
        # A number is given as its digits' text; Calc keeps no NUL in a cell's text.
        texts = [(case, str(input_of(case))) for case in exact_cases()]
        texts = [(case, text) for case, text in texts if "\0" not in text]
        cases = [case for case, _ in texts]
        document = OFFICE.new_document()
        try:
            sheet = document.Sheets.getByIndex(0)
            fill(sheet, 0, [text for _, text in texts])
            for row, case in enumerate(cases):
                function = "BASE50ENCODE" if case["direction"] == "encode" else "BASE50DECODE"
                sheet.getCellByPosition(1, row).setFormula("=%s(A%d)" % (function, row + 1))
                sheet.getCellByPosition(2, row).setFormula("=BASE50ISCODE(A%d)" % (row + 1))
            document.calculateAll()
            for row, case in enumerate(cases):
                with self.subTest(case=str(case)[:90]):
                    self.assertEqual(shown(sheet.getCellByPosition(1, row)), expected_of(case))
                    if case["direction"] == "decode":
                        is_code = EMPTY if input_of(case) == "" else ("value", float("result" in case))
                        self.assertEqual(shown(sheet.getCellByPosition(2, row)), is_code)
        finally:
            document.close(True)

    def test_the_numbers_as_number_cells(self):
        """A number cell reaches the function as Calc writes the number: whole numbers exactly,
        a fraction or a negative as what they are, and past 15 digits in exponent form."""
        cases = [case for case in exact_cases() if isinstance(case["input"], int)]
        items = [(case["input"], expected_of(case)) for case in cases] + [
            (1.5, VALUE_ERROR), (-5, VALUE_ERROR), (885.0, ("text", "000000HZ")), (1e20, VALUE_ERROR),
            (CODE_VALUES - 1, ("text", "}}}}}}}}")), (CODE_VALUES, VALUE_ERROR), (0.1 + 0.2, VALUE_ERROR),
        ]
        document = OFFICE.new_document()
        try:
            sheet = document.Sheets.getByIndex(0)
            fill(sheet, 0, [item for item, _ in items])
            formulas(sheet, 1, "=BASE50ENCODE({})", len(items))
            document.calculateAll()
            self.assertEqual(column_shown(sheet, 1, len(items)), [result for _, result in items])
        finally:
            document.close(True)


class Cells(unittest.TestCase):
    def setUp(self):
        self.document = OFFICE.new_document()
        self.sheet = self.document.Sheets.getByIndex(0)
        self.addCleanup(self.document.close, True)

    def test_literals_and_references(self):
        cases = [
            ("=BASE50ENCODE(885)", ("text", "000000HZ")),
            ('=BASE50DECODE("000J@WZœ")', ("value", 123456789.0)),
            ('=BASE50DECODE("}}}}}}}}")', ("value", float(CODE_VALUES - 1))),
            ('=BASE50ENCODE(" 123456789 ")', ("text", "000J@WZœ")),
            ('=BASE50ISCODE("HZ")', ("value", 1.0)),
            ('=BASE50ISCODE("hz")', ("value", 0.0)),
            ("=BASE50ENCODE(Z1)", EMPTY),  # an empty cell
            ("=BASE50DECODE(Z1)", EMPTY),
            ("=BASE50ISCODE(Z1)", EMPTY),
            ("=BASE50DECODE(BASE50ENCODE(39062499999999))", ("value", float(CODE_VALUES - 1))),
            ('=BASE50DECODE(12)', ("value", 52.0)),  # a number cell's digits read as a code
            ('=BASE50ENCODE("12a")', VALUE_ERROR),
            ("=BASE50ENCODE(2^53)", VALUE_ERROR),
            ('=ISERROR(BASE50DECODE("hz"))', ("value", 1.0)),
            ('=IFERROR(BASE50ENCODE(-1);"refused")', ("text", "refused")),
        ]
        for row, (formula, _) in enumerate(cases):
            self.sheet.getCellByPosition(0, row).setFormula(formula)
        self.document.calculateAll()
        for row, (formula, result) in enumerate(cases):
            with self.subTest(formula=formula):
                self.assertEqual(shown(self.sheet.getCellByPosition(0, row)), result)

    def test_an_array_formula_over_a_column_with_gaps(self):
        items = [885, None, "12a", CODE_VALUES - 1, " 885 ", 1.5, "000000HZ", None]
        fill(self.sheet, 0, items)
        rows = len(items)
        self.sheet.getCellRangeByName("B1:B%d" % rows).setArrayFormula("BASE50ENCODE(A1:A%d)" % rows)
        self.sheet.getCellRangeByName("C1:C%d" % rows).setArrayFormula("BASE50DECODE(B1:B%d)" % rows)
        self.sheet.getCellRangeByName("D1:D%d" % rows).setArrayFormula("BASE50ISCODE(A1:A%d)" % rows)
        self.document.calculateAll()
        self.assertEqual(column_shown(self.sheet, 1, rows), [
            ("text", "000000HZ"), EMPTY, VALUE_ERROR, ("text", "}}}}}}}}"), ("text", "000000HZ"), VALUE_ERROR,
            VALUE_ERROR, EMPTY])
        self.assertEqual(column_shown(self.sheet, 2, rows), [
            ("value", 885.0), EMPTY, VALUE_ERROR, ("value", float(CODE_VALUES - 1)), ("value", 885.0), VALUE_ERROR,
            VALUE_ERROR, EMPTY])
        self.assertEqual(column_shown(self.sheet, 3, rows), [
            ("value", 1.0), EMPTY, ("value", 0.0), ("value", 0.0), ("value", 1.0), ("value", 0.0), ("value", 1.0),
            EMPTY])

    def test_filled_down_it_follows_its_column(self):
        fill(self.sheet, 0, [1, 2, None, 49, 50])
        self.sheet.getCellByPosition(1, 0).setFormula("=BASE50ENCODE(A1)")
        self.sheet.getCellRangeByName("B1:B5").fillAuto(TO_BOTTOM, 1)
        self.document.calculateAll()
        self.assertEqual(column_shown(self.sheet, 1, 5), [
            ("text", "00000001"), ("text", "00000002"), EMPTY, ("text", "0000000}"), ("text", "00000010")])


class FunctionWizard(unittest.TestCase):
    def test_each_function_has_its_description_and_parameter_help(self):
        descriptions = OFFICE.context.ServiceManager.createInstanceWithContext(
            "com.sun.star.sheet.FunctionDescriptions", OFFICE.context)
        shown = {}
        for index in range(descriptions.getCount()):
            properties = {item.Name: item.Value for item in descriptions.getByIndex(index)}
            if properties["Name"].startswith("BASE50"):
                arguments = [(argument.Name, argument.Description) for argument in properties["Arguments"]]
                shown[properties["Name"]] = (properties["Description"], arguments)
        self.assertEqual(sorted(shown), ["BASE50DECODE", "BASE50ENCODE", "BASE50ISCODE"])
        self.assertTrue(shown["BASE50ENCODE"][0].startswith("Gives the 8-symbol base-50 code"), shown["BASE50ENCODE"])
        self.assertEqual([name for name, _ in shown["BASE50ENCODE"][1]], ["Number"])
        self.assertEqual([name for name, _ in shown["BASE50DECODE"][1]], ["Code"])
        self.assertEqual([name for name, _ in shown["BASE50ISCODE"][1]], ["Text"])
        self.assertTrue(all(help for _, arguments in shown.values() for _, help in arguments), shown)


# The stored document's table: its inputs in column A, and what each of its columns must show.
FIXTURE_ITEMS = [885, "000J@WZœ", None, " 123456789 ", CODE_VALUES - 1, CODE_VALUES, "12a", -1, 1.5, "HZ««"]
FIXTURE_COLUMNS = {
    "B": ("=BASE50ENCODE({})", [("text", "000000HZ"), VALUE_ERROR, EMPTY, ("text", "000J@WZœ"),
                                ("text", "}}}}}}}}"), VALUE_ERROR, VALUE_ERROR, VALUE_ERROR, VALUE_ERROR,
                                VALUE_ERROR]),
    # A number cell's digits are read as a code: -1 is the symbols "-" and "1".
    "C": ("=BASE50DECODE({})", [("value", 20405.0), ("value", 123456789.0), EMPTY, VALUE_ERROR, VALUE_ERROR,
                                VALUE_ERROR, VALUE_ERROR, ("value", 2001.0), VALUE_ERROR, ("value", 2214846.0)]),
    "D": ("=BASE50ISCODE({})", [("value", 1.0), ("value", 1.0), EMPTY, ("value", 0.0), ("value", 0.0),
                                ("value", 0.0), ("value", 0.0), ("value", 1.0), ("value", 0.0), ("value", 1.0)]),
}


def write_table(sheet):
    fill(sheet, 0, FIXTURE_ITEMS)
    for letter, (text, _) in FIXTURE_COLUMNS.items():
        formulas(sheet, ord(letter) - ord("A"), text, len(FIXTURE_ITEMS))
    sheet.getCellRangeByName("E1:E%d" % len(FIXTURE_ITEMS)).setArrayFormula("BASE50ENCODE(A1:A%d)" % len(FIXTURE_ITEMS))


def table_shown(sheet):
    return {letter: column_shown(sheet, ord(letter) - ord("A"), len(FIXTURE_ITEMS)) for letter in "BCDE"}


def expected_table():
    table = {letter: results for letter, (_, results) in FIXTURE_COLUMNS.items()}
    table["E"] = table["B"]
    return table


def write_fixture(path):
    document = OFFICE.new_document()
    try:
        write_table(document.Sheets.getByIndex(0))
        document.calculateAll()
        document.storeToURL(uno.systemPathToFileUrl(path), property_values(FilterName="calc8"))
    finally:
        document.close(True)


class Documents(unittest.TestCase):
    def reopened(self, path):
        """The table as the file holds it, then as Calc recomputes it."""
        document = OFFICE.open(path)
        try:
            sheet = document.Sheets.getByIndex(0)
            stored = table_shown(sheet)
            document.calculateAll()
            return stored, table_shown(sheet)
        finally:
            document.close(True)

    def test_a_document_saved_reopens_and_recomputes(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "saved.ods")
            write_fixture(path)
            stored, recomputed = self.reopened(path)
        self.assertEqual(stored, expected_table())
        self.assertEqual(recomputed, expected_table())

    def test_the_stored_document_recomputes_to_its_values(self):
        """functions.ods, made by --write-fixture with the first release: every later version must
        open it and compute the same values."""
        stored, recomputed = self.reopened(FIXTURE)
        self.assertEqual(stored, expected_table())
        self.assertEqual(recomputed, expected_table())

    def test_the_stored_document_names_the_calls_by_the_implementation_name(self):
        with zipfile.ZipFile(FIXTURE) as document:
            content = document.read("content.xml").decode("utf-8")
        # OpenDocument's formulas write an add-in's names in capitals; they are read without case.
        calls = set(re.findall(r"of:=\{?([\w.]+)\(", content))
        self.assertEqual(calls, {(ADDIN + "." + method).upper() for method in ("encode", "decode", "isCode")})


def recipe(name):
    with open(os.path.join(RECIPE, name + ".txt"), encoding="utf-8") as text:
        return text.read().strip()


def recipe_numbers():
    rng = random.Random(50)
    edges = [0, 1, 49, 50, 885, 123456789, CODE_VALUES - 1, CODE_VALUES, 2**53, -1, 1.5, None]
    edges += [50**k - 1 for k in range(1, 9)] + [50**k for k in range(1, 8)] + [50**k + 1 for k in range(1, 8)]
    return edges + [rng.randrange(CODE_VALUES) for _ in range(600)] + [rng.randrange(2**40) for _ in range(100)]


def recipe_codes(cases):
    """Codes of up to 8 symbols (blanks around), the recipe's reach: those of the conformance
    cases, and the encoder's on a sample."""
    codes = [input_of(case) for case in cases if case["direction"] == "decode"]
    codes = [code for code in codes if len(code.strip(" ")) <= 8 and "\t" not in code and "\0" not in code]
    rng = random.Random(51)
    alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#œ-$%_()«&{}"
    return codes + ["".join(rng.choice(alphabet) for _ in range(rng.randint(1, 8))) for _ in range(600)]


class Recipe(unittest.TestCase):
    """The README's formulas, as they are pasted: in Calc over the conformance cases and a
    sample against the sheet functions, and through an .xlsx saved by Calc."""

    def fill_down(self, sheet, column, formula, rows):
        cell = sheet.getCellByPosition(column, 1)
        # As a user pastes it: the English interface's syntax, arguments parted by commas.
        cell.setPropertyValue("FormulaLocal", formula)
        self.assertEqual(cell.getError(), 0, formula[:60])
        if rows > 1:
            sheet.getCellRangeByPosition(column, 1, column, rows).fillAuto(TO_BOTTOM, 1)

    def test_encode_and_decode_in_calc_and_through_xlsx(self):
        numbers = recipe_numbers()
        codes = recipe_codes(exact_cases())
        document = OFFICE.new_document()
        try:
            sheets = document.Sheets
            sheets.insertNewByName("codes", 1)
            encoding, decoding = sheets.getByIndex(0), sheets.getByName("codes")
            fill(encoding, 0, numbers, first_row=1)
            fill(decoding, 0, codes, first_row=1)
            self.fill_down(encoding, 1, recipe("encode"), len(numbers))
            self.fill_down(decoding, 1, recipe("decode"), len(codes))
            formulas(encoding, 2, "=BASE50ENCODE({})", len(numbers), first_row=1)
            formulas(decoding, 2, "=BASE50DECODE({})", len(codes), first_row=1)
            document.calculateAll()
            by_recipe = (column_shown(encoding, 1, len(numbers), 1), column_shown(decoding, 1, len(codes), 1))
            by_functions = (column_shown(encoding, 2, len(numbers), 1), column_shown(decoding, 2, len(codes), 1))
            # The recipe refuses what the functions refuse; its error is #VALUE! too.
            for items, recipe_results, function_results in zip((numbers, codes), by_recipe, by_functions):
                differing = [(item, got, expected) for item, got, expected in zip(items, recipe_results, function_results)
                             if got != expected]
                self.assertEqual(differing, [])
            self.assertIn(("text", "}}}}}}}}"), by_recipe[0])
            with tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "recipe.xlsx")
                document.storeToURL(uno.systemPathToFileUrl(path), property_values(FilterName="Calc MS Excel 2007 XML"))
                reopened = OFFICE.open(path)
                try:
                    encoding, decoding = reopened.Sheets.getByIndex(0), reopened.Sheets.getByName("codes")
                    self.assertIn("MID(", encoding.getCellByPosition(1, 1).getFormula())
                    reopened.calculateAll()
                    self.assertEqual(column_shown(encoding, 1, len(numbers), 1), by_recipe[0])
                    self.assertEqual(column_shown(decoding, 1, len(codes), 1), by_recipe[1])
                finally:
                    reopened.close(True)
        finally:
            document.close(True)

    def test_the_readme_gives_the_same_formulas(self):
        with open(os.path.join(SOURCE, "spreadsheet", "README.md"), encoding="utf-8") as readme:
            lines = [line.strip() for line in readme]
        for name in ("encode", "decode"):
            self.assertIn(recipe(name), lines, name)


def main():
    global OFFICE
    arguments = sys.argv[1:]
    write = "--write-fixture" in arguments
    arguments = [argument for argument in arguments if argument != "--write-fixture"]
    if arguments == ["--installed"]:
        OFFICE = Office()  # the installed extension, and the system's libbase50.so.1
        sys.argv[1:] = []
    else:
        build = os.path.abspath(arguments[0] if arguments else "build")
        OFFICE = Office(os.path.join(build, "spreadsheet", "base50"), os.path.join(build, "conversion"))
        sys.argv[1:] = arguments[1:]
    try:
        OFFICE.connect()
        if write:
            write_fixture(FIXTURE)
            print("wrote", FIXTURE)
            return
        program = unittest.main(exit=False)
        sys.exit(not program.result.wasSuccessful())
    finally:
        OFFICE.close()


if __name__ == "__main__":
    main()
