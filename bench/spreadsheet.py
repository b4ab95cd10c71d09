#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Calc add-in on a column of 100,000 number cells, against Calc's own DEC2HEX over the same
column: the time of a full recalculation of the column of formulas, best of three.

    /usr/bin/python3 bench/spreadsheet.py BUILD_DIR   (after spreadsheet/tests/run.sh BUILD_DIR)

The numbers are below 2^39, which DEC2HEX takes; a soffice of the benchmark's own runs it.
"""
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "spreadsheet", "tests"))
from office import Office  # noqa: E402  (imports uno, which makes the next import work)
from com.sun.star.sheet.FillDirection import TO_BOTTOM  # noqa: E402

ROWS = 100_000
FORMULAS = {
    "BASE50ENCODE (the add-in)": "=BASE50ENCODE(A1)",
    "BASE50DECODE (the add-in, of the codes)": "=BASE50DECODE(B1)",
    "DEC2HEX (Calc's own)": "=DEC2HEX(A1)",
    "HEX2DEC (Calc's own, of the hex)": "=HEX2DEC(D1)",
}


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    office = Office(os.path.join(build, "spreadsheet", "base50"), os.path.join(build, "conversion"))
    try:
        office.connect()
        document = office.new_document()
        sheet = document.Sheets.getByIndex(0)
        rng = random.Random(50)
        sheet.getCellRangeByPosition(0, 0, 0, ROWS - 1).setDataArray(
            tuple((float(rng.randrange(2**39)),) for _ in range(ROWS)))
        print(f"{ROWS:,} number cells below 2^39; a full recalculation of each column of formulas, best of 3:")
        for column, (name, formula) in enumerate(FORMULAS.items(), start=1):
            sheet.getCellByPosition(column, 0).setFormula(formula)
            sheet.getCellRangeByPosition(column, 0, column, ROWS - 1).fillAuto(TO_BOTTOM, 1)
            times = []
            for _ in range(3):
                start = time.perf_counter()
                document.calculateAll()
                times.append(time.perf_counter() - start)
            best = min(times)
            errors = sum(1 for row in range(0, ROWS, 1000) if sheet.getCellByPosition(column, row).getError())
            print(f"  {name:42} {best:7.3f} s  {ROWS / best / 1e3:8.1f} thousand cells/s  errors in a sample: {errors}")
            # The column becomes its values, so the next recalculation is only the next column's.
            sheet.getCellRangeByPosition(column, 0, column, ROWS - 1).setDataArray(
                sheet.getCellRangeByPosition(column, 0, column, ROWS - 1).getDataArray())
        document.close(True)
    finally:
        office.close()


if __name__ == "__main__":
    main()
