#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds postgresql-MAJOR-base50 (postgresql-15-base50 on Debian 12) from the extension installed
# into BUILD_DIR/postgresql/stage (cmake with -DBASE50_BUILD_SQL=ON), checks it with lintian, and
# prints the package's path.
#   postgresql/package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/extension_deb.sh
build=$(realpath "${1:-build-sql}")
pg_config=$(sed -n 's/^BASE50_PG_CONFIG:FILEPATH=//p' "$build/CMakeCache.txt")
major=$("$pg_config" --version | sed -E 's/^PostgreSQL ([0-9]+).*/\1/')
stage=$build/postgresql/package
rm -rf "$stage"
cp -R "$build/postgresql/stage" "$stage"
build_extension_deb "$build" "$stage" "$build/packages" "postgresql-$major-base50" "Section: database
Depends: postgresql-$major, \${shlibs:Depends}
Description: PostgreSQL extension for base-50 codes of decimal numbers
 base50 turns a decimal number into a code of eight base-50 symbols (the
 digits, the capital letters and fourteen punctuation marks) and a code back
 into its number. This PostgreSQL $major extension (CREATE EXTENSION base50)
 adds the SQL functions base50_encode (of a bigint, an integer or a text),
 base50_decode(text) and base50_is_code(text), immutable and parallel safe,
 with the messages and exact rules of base50-cli."
