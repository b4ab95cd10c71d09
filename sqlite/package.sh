#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds libsqlite3-mod-base50 from the extension in BUILD_DIR/sqlite (cmake with
# -DBASE50_BUILD_SQL=ON), checks it with lintian, and prints the package's path.
#   sqlite/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/extension_deb.sh
build=$(realpath "${1:-build-sql}")
stage=$build/sqlite/package
# A loadable module, not a library to link: in a folder of its own, out of the linker's path.
folder=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/sqlite3
rm -rf "$stage"
mkdir -p "$stage$folder"
cp "$build/sqlite/base50.so" "$stage$folder/"
build_extension_deb "$build" "$stage" "$build/packages" libsqlite3-mod-base50 "Section: libs
Depends: libsqlite3-0 (>= 3.31), \${shlibs:Depends}
Description: SQLite extension for base-50 codes of decimal numbers
 base50 turns a decimal number into a code of eight base-50 symbols (the
 digits, the capital letters and fourteen punctuation marks) and a code back
 into its number. This SQLite extension adds the SQL functions
 base50_encode(value), base50_decode(code) and base50_is_code(text), with the
 messages and exact rules of base50-cli. Load it with
 \".load $folder/base50\" in the sqlite3 shell."
