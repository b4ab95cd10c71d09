#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The rule for headers, kept by the include path: with the include directories a program that
# links base50::static gets, each header of for_programs/ and of include/base50/ compiles, and
# every other header of conversion/ is not found.
# Usage: header_rule_test.sh CONVERSION_DIR CXX_COMPILER INCLUDE_DIR...
set -euo pipefail
conversion=$1 compiler=$2
shift 2
flags=(-std=c++20 -fsyntax-only)
for dir in "$@"; do flags+=(-I"$dir"); done
compiles() { printf '#include %s\n' "$1" | "$compiler" "${flags[@]}" -x c++ - 2>/dev/null; }
allowed=0 refused=0
for header in "$conversion"/for_programs/*; do
  compiles "\"$(basename "$header")\"" || { echo "a program cannot include $(basename "$header")"; exit 1; }
  allowed=$((allowed + 1))
done
for header in base50/base50.h base50/base50.hpp base50/code_format.h base50/version.h; do
  compiles "<$header>" || { echo "a program cannot include <$header>"; exit 1; }
  allowed=$((allowed + 1))
done
while IFS= read -r header; do
  if compiles "\"$header\""; then
    echo "a program can include the library's internal header $header"
    exit 1
  fi
  refused=$((refused + 1))
done < <(cd "$conversion" && find . -path ./for_programs -prune -o -path ./tests -prune -o \
  \( -name '*.h' -o -name '*.hpp' \) -print | sed 's|^\./||')
[ "$refused" -gt 0 ] || { echo "no internal header found under $conversion"; exit 1; }
echo "a program includes the $allowed headers it may, and none of the $refused internal ones"
