#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Calc add-in's stage: builds the extension and base50.oxt into an existing build folder
# (beside its libbase50.so.1), checks the .oxt's contents, and runs the tests on a headless Calc.
#   spreadsheet/tests/run.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake -S . -B "$build" -DBASE50_BUILD_SPREADSHEET=ON >/dev/null
cmake --build "$build" --target spreadsheet_extension base50-cli -j"$(nproc)"
/usr/bin/python3 spreadsheet/tests/oxt_test.py "$build/spreadsheet/base50.oxt" "$build/spreadsheet/base50"
/usr/bin/python3 spreadsheet/tests/calc_test.py "$build"
