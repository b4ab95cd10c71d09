#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# base50.dll as a C programmer on Windows gets it: the developer zip (made by cpack) unpacked, its
# example built against the import library and run beside the DLL under Wine.
# Usage: windows_consumer_test.sh BUILD_DIR SOURCE_DIR VERSION CC
set -euo pipefail
build=$1 source=$2 version=$3 cc=$4
zip=$build/base50-dev-$version-win64.zip
[ -f "$zip" ] || { echo "no $zip: run cpack in $build first"; exit 1; }
check=$build/dev-check
rm -rf "$check" && mkdir -p "$check"
(cd "$check" && cmake -E tar xf "$zip")
unpacked=$check/base50-dev-$version-win64
"$cc" -std=c11 -Wall -Wextra -pedantic -Werror "$unpacked/example.c" -I"$unpacked/include" \
  -L"$unpacked/lib" -lbase50 -o "$unpacked/bin/example.exe"
wine "$unpacked/bin/example.exe" </dev/null | tr -d '\r' >"$check/output.txt"
sed "s/@VERSION@/$version/" "$source/conversion/examples/expected.txt" | head -5 | diff - "$check/output.txt"
echo "the C example built against base50.dll's developer zip ran under Wine"
