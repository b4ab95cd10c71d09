#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Calc add-in's stage: builds the extension and base50.oxt in a build folder (beside its
# libbase50.so.1), checks the .oxt's contents, and runs the tests on a headless Calc; given a
# second folder, also builds the Windows .oxt there with MinGW-w64 and checks its contents.
#   spreadsheet/tests/run.sh BUILD_DIR [WINDOWS_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
windows=${2:-}
cmake -S . -B "$build" -DBASE50_WERROR=ON -DBASE50_BUILD_SPREADSHEET=ON >/dev/null
cmake --build "$build" --target spreadsheet_extension -j"$(nproc)"
/usr/bin/python3 spreadsheet/tests/oxt_test.py "$build/spreadsheet/base50.oxt" "$build/spreadsheet/base50"
if [ -n "$windows" ]; then
  cmake -S . -B "$windows" -DCMAKE_TOOLCHAIN_FILE=cmake/cross/mingw64.cmake -DBASE50_WERROR=ON \
    -DBASE50_BUILD_SPREADSHEET=ON >/dev/null
  cmake --build "$windows" --target spreadsheet_extension -j"$(nproc)"
  /usr/bin/python3 spreadsheet/tests/oxt_test.py "$windows/spreadsheet/base50.oxt" "$windows/spreadsheet/base50"
fi
/usr/bin/python3 spreadsheet/tests/calc_test.py "$build"
