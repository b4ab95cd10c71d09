#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The sheet functions on a real, headless LibreOffice Calc: the format's conformance cases
through BASE50ENCODE, BASE50DECODE and BASE50ISCODE (results and error values), BASE50ERROR's
reasons, the component called through UNO as a macro calls it, empty, number and text cells, an
array formula over a column, documents saved and reopened (and the stored functions.ods), the
formula recipe in Calc and through an .xlsx; and in a Calc with the Swedish interface, the
Swedish recipe, the Swedish names and help, and a missing library's report.

    /usr/bin/python3 spreadsheet/tests/calc_test.py BUILD_DIR    the extension of BUILD_DIR/spreadsheet
    /usr/bin/python3 spreadsheet/tests/calc_test.py --installed  the one installed in LibreOffice
    ... BUILD_DIR --write-fixture    writes spreadsheet/tests/functions.ods anew

Two soffices serve every case, the English one with the library and the Swedish one without it
(the system's, if installed): each started here with a profile in a temporary folder, reached
over a pipe, and killed by its process id (its process group) however the tests end.
"""
import ctypes
import json
import os
import random
import re
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
INSTALLED_EXTENSION = "/usr/lib/libreoffice/share/extensions/base50"


def extension_folder(arguments):
    if arguments[:1] == ["--installed"]:
        return INSTALLED_EXTENSION
    return os.path.join(os.path.abspath(arguments[0] if arguments else "build"), "spreadsheet", "base50")


# This process learns the add-in's types (to receive its exception as a macro does) from the
# extension's type library, beside LibreOffice's own; soffice, started later, is not given them.
os.environ["URE_MORE_TYPES"] = "<file:///usr/lib/libreoffice/program/types>* " + \
    "file://" + os.path.join(extension_folder(sys.argv[1:]), "base50.rdb")
import uno  # noqa: E402

del os.environ["URE_MORE_TYPES"]
from com.sun.star.sheet.FillDirection import TO_BOTTOM  # noqa: E402

from office import Office, property_values  # noqa: E402

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(SOURCE, "spreadsheet", "extension"))
import function_table  # noqa: E402

CONFORMANCE = os.path.join(SOURCE, "conversion", "tests", "conformance.jsonl")
FIXTURE = os.path.join(HERE, "functions.ods")
RECIPE = os.path.join(SOURCE, "spreadsheet", "recipe")
CODE_VALUES = 50**8
ADDIN = "io.github.base50.SheetFunctions"

# What a cell shows: ("text", str), ("value", float) or ("error", Calc's error number), the same
# in every language: 519 is #VALUE! (#VÄRDE! in Swedish), 525 #NAME?.
VALUE_ERROR = ("error", 519)
EMPTY = ("text", "")
SWEDISH = "sv-SE"


OFFICE = None  # the English interface, with the library
SWEDISH_OFFICE = None  # the Swedish interface, without the library unless the system has it
LIBRARY_MISSING = False  # the Swedish one cannot load the library


def shown(cell):
    """What a formula cell shows, as ("text", ...), ("value", ...) or ("error", ...)."""
    if cell.getError():
        return ("error", cell.getError())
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
            # Why a #VALUE!: the library's message, as the encoder (FALSE) or decoder (TRUE) reads it.
            ('=BASE50ERROR("12a";FALSE())', ("text", "not a decimal number: '12a'")),
            ('=BASE50ERROR("hz";TRUE())', ("text", "not a code: 'hz'")),
            ('=BASE50ERROR("100000000";1)', ("text", "too big for 8 symbols: '100000000'")),
            ("=BASE50ERROR(39062500000000;0)", ("text", "too big for 8 symbols: '39062500000000'")),
            ("=BASE50ERROR(-1;0)", ("text", "not a decimal number: '-1'")),
            ('=BASE50ERROR("HZ";0)', ("text", "not a decimal number: 'HZ'")),
            ('=BASE50ERROR("HZ";1)', EMPTY),
            ("=BASE50ERROR(885;0)", EMPTY),
            ("=BASE50ERROR(Z1;1)", EMPTY),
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


def wizard_entries(office):
    """What the Function Wizard shows of the add-in: each function's name, description and
    parameters (name and help)."""
    descriptions = office.context.ServiceManager.createInstanceWithContext(
        "com.sun.star.sheet.FunctionDescriptions", office.context)
    shown = {}
    for index in range(descriptions.getCount()):
        properties = {item.Name: item.Value for item in descriptions.getByIndex(index)}
        if properties["Name"].startswith("BASE50"):
            arguments = [(argument.Name, argument.Description) for argument in properties["Arguments"]]
            shown[properties["Name"]] = (properties["Description"], arguments)
    return shown


def table_entries(language):
    """The same, as the add-in's table gives it in a language."""
    return {function["name"][language]: (function["description"][language],
                                         [(display[language], help[language])
                                          for _, _, display, help in function["parameters"]])
            for function in function_table.FUNCTIONS}


class FunctionWizard(unittest.TestCase):
    def test_each_function_has_its_description_and_parameter_help(self):
        self.assertEqual(wizard_entries(OFFICE), table_entries("en-US"))
        self.assertEqual(sorted(table_entries("en-US")), ["BASE50DECODE", "BASE50ENCODE", "BASE50ERROR", "BASE50ISCODE"])

    def test_the_swedish_interface_gives_them_in_swedish(self):
        self.assertEqual(wizard_entries(SWEDISH_OFFICE), table_entries("sv"))
        self.assertEqual(sorted(table_entries("sv")), ["BASE50AVKODA", "BASE50FEL", "BASE50KODERA", "BASE50ÄRKOD"])


class Uno(unittest.TestCase):
    """The component as a macro calls it: a refusal is raised as the add-in's exception with the
    library's message (a cell would show #VALUE! for a returned one too)."""

    def test_a_refusal_is_raised_with_the_library_s_message(self):
        functions = OFFICE.context.ServiceManager.createInstanceWithContext(ADDIN, OFFICE.context)
        refused = uno.getClass("io.github.base50.RefusedItem")
        for method, item, message in [
            ("decode", "hz", "not a code: 'hz'"),
            ("decode", "100000000", "too big for 8 symbols: '100000000'"),
            ("encode", "12a", "not a decimal number: '12a'"),
            ("encode", "39062500000000", "too big for 8 symbols: '39062500000000'"),
        ]:
            with self.subTest(method=method, item=item):
                with self.assertRaises(refused) as raised:
                    getattr(functions, method)(item)
                self.assertEqual(raised.exception.Message, message)
        self.assertEqual(functions.decode(" HZ "), 885.0)
        self.assertEqual(functions.encode("885"), "000000HZ")
        self.assertEqual((functions.isCode("hz"), functions.isCode("HZ")), (0.0, 1.0))
        self.assertEqual(functions.message("hz", 1), "not a code: 'hz'")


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


def recipe(name, language=None):
    """A recipe's formula: in English (encode.txt), or in a language (encode.sv.txt)."""
    suffix = "." + language.split("-")[0] if language else ""
    with open(os.path.join(RECIPE, name + suffix + ".txt"), encoding="utf-8") as text:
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


def paste_recipe(sheet, formula, items):
    """Items in column A from row 2, the formula pasted into B2 as a user pastes it (in the
    interface's language and separators) and filled down beside them."""
    cell = sheet.getCellByPosition(1, 1)
    cell.setPropertyValue("FormulaLocal", formula)
    # Beside an empty cell it gives an empty text: any error is the formula's own (#NAME?, Err:508).
    if cell.getError():
        raise AssertionError("the pasted formula gives %s: %s" % (shown(cell), formula[:60]))
    fill(sheet, 0, items, first_row=1)
    if len(items) > 1:
        sheet.getCellRangeByPosition(1, 1, 1, len(items)).fillAuto(TO_BOTTOM, 1)


def paste_both_recipes(document, language, numbers, codes):
    """The encoding recipe over the numbers on the first sheet, the decoding one over the codes on a
    second; gives the two sheets."""
    sheets = document.Sheets
    sheets.insertNewByName("codes", 1)
    encoding, decoding = sheets.getByIndex(0), sheets.getByName("codes")
    paste_recipe(encoding, recipe("encode", language), numbers)
    paste_recipe(decoding, recipe("decode", language), codes)
    return encoding, decoding


class Recipe(unittest.TestCase):
    """The README's formulas, as they are pasted: in Calc over the conformance cases and a
    sample against the sheet functions, through an .xlsx saved by Calc, and the Swedish ones in
    a Calc with the Swedish interface."""

    def test_encode_and_decode_in_calc_and_through_xlsx(self):
        numbers = recipe_numbers()
        codes = recipe_codes(exact_cases())
        document = OFFICE.new_document()
        try:
            encoding, decoding = paste_both_recipes(document, None, numbers, codes)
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


    def test_a_code_past_8_symbols_is_refused(self):
        """The recipe reads 1 to 8 symbols: a ninth must not be dropped (RIGHT keeps the last 8)."""
        rows = [("100000000", VALUE_ERROR), ("0000000HZ", VALUE_ERROR), (" 00000000H ", VALUE_ERROR),
                ("}}}}}}}}}", VALUE_ERROR), (" 000000HZ ", ("value", 885.0)),
                ("}}}}}}}}", ("value", float(CODE_VALUES - 1))), ("H", ("value", 17.0))]
        document = OFFICE.new_document()
        try:
            sheet = document.Sheets.getByIndex(0)
            paste_recipe(sheet, recipe("decode"), [code for code, _ in rows])
            document.calculateAll()
            self.assertEqual(list(zip([code for code, _ in rows], column_shown(sheet, 1, len(rows), 1))), rows)
        finally:
            document.close(True)

    def test_the_swedish_formulas_are_the_english_ones_and_compute_alike_in_a_swedish_calc(self):
        """Pasted into a Calc with the Swedish interface (Swedish function names, ; between
        arguments), each is the English formula, and gives what the English one gives in English."""
        numbers, codes = recipe_numbers(), recipe_codes(exact_cases())
        stored, results = {}, {}
        for office, language in ((OFFICE, None), (SWEDISH_OFFICE, SWEDISH)):
            document = office.new_document()
            try:
                sheets = paste_both_recipes(document, language, numbers, codes)
                document.calculateAll()
                stored[language] = [sheet.getCellByPosition(1, 1).getFormula() for sheet in sheets]
                results[language] = [column_shown(sheet, 1, len(items), 1) for sheet, items in zip(sheets, (numbers, codes))]
            finally:
                document.close(True)
        self.assertEqual(stored[SWEDISH], stored[None])
        self.assertEqual(results[SWEDISH], results[None])

    def test_the_readme_and_readme_debian_give_the_same_formulas(self):
        for guide in ("spreadsheet/README.md", "debian/libreoffice-base50.README.Debian"):
            with open(os.path.join(SOURCE, guide), encoding="utf-8") as readme:
                lines = [line.strip() for line in readme]
            for name in ("encode", "decode"):
                for language in (None, SWEDISH):
                    self.assertIn(recipe(name, language), lines, (guide, name, language))


class MissingLibrary(unittest.TestCase):
    """The Swedish Calc has no library: the add-in's functions are there but refuse every call
    with why, and say it once in LibreOffice's output, instead of a #NAME? in every cell."""

    def setUp(self):
        if not LIBRARY_MISSING:
            self.skipTest("the system has libbase50.so.1")

    def test_each_call_is_refused_with_the_reason_said_once(self):
        document = SWEDISH_OFFICE.new_document()
        try:
            sheet = document.Sheets.getByIndex(0)
            cases = ["=BASE50ENCODE(885)", '=BASE50DECODE("HZ")', "=BASE50ERROR(885;0)", '=BASE50ERROR("HZ";1)']
            for row, formula in enumerate(cases * 3):
                sheet.getCellByPosition(0, row).setFormula(formula)
            document.calculateAll()
            results = column_shown(sheet, 0, len(cases))
        finally:
            document.close(True)
        self.assertEqual(results[:2], [VALUE_ERROR, VALUE_ERROR])
        reason = results[2][1]
        self.assertTrue(reason.startswith("base50 sheet functions: cannot load the library: "), reason)
        self.assertIn("libbase50.so.1", reason)
        self.assertEqual(results[2:], [("text", reason)] * 2)
        with open(SWEDISH_OFFICE.log.name, encoding="utf-8", errors="replace") as log:
            self.assertEqual(log.read().count(reason), 1)


def library_loads():
    """Whether the system's libbase50.so.1 is found by a process with this one's environment, as
    the Swedish soffice is started."""
    try:
        ctypes.CDLL("libbase50.so.1")
        return True
    except OSError:
        return False


def main():
    global OFFICE, SWEDISH_OFFICE, LIBRARY_MISSING
    arguments = sys.argv[1:]
    write = "--write-fixture" in arguments
    arguments = [argument for argument in arguments if argument != "--write-fixture"]
    if arguments == ["--installed"]:
        # The installed extension, and the system's libbase50.so.1.
        OFFICE, SWEDISH_OFFICE = Office(), Office(language=SWEDISH)
        sys.argv[1:] = []
    else:
        build = os.path.abspath(arguments[0] if arguments else "build")
        OFFICE = Office(extension_folder([build]), os.path.join(build, "conversion"))
        SWEDISH_OFFICE = Office(extension_folder([build]), language=SWEDISH)
        LIBRARY_MISSING = not library_loads()
        sys.argv[1:] = arguments[1:]
    try:
        OFFICE.connect()
        SWEDISH_OFFICE.connect()
        if write:
            write_fixture(FIXTURE)
            print("wrote", FIXTURE)
            return
        program = unittest.main(exit=False)
        sys.exit(not program.result.wasSuccessful())
    finally:
        OFFICE.close()
        SWEDISH_OFFICE.close()


if __name__ == "__main__":
    main()
