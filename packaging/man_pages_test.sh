#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual pages against what they describe: base50(3) names every type, field, constant,
# enumerator and kernel of the C interface's headers, every type and function of base50.hpp and
# the exported CMake targets, base50.hpp's Kernel() names every kernel,
# and the pages of base50-cli and of the library point to each other.
# Usage: man_pages_test.sh INCLUDE_DIR MAN_DIR
set -euo pipefail
include=$1 man=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The page's words as a reader sees them: groff's font changes, escapes and quotes taken out.
words() {
  sed -E 's/\\f[BIRP]//g; s/\\-/-/g; s/\\e/\\/g; s/\\c$//; s/\\\[oe\]/œ/g; s/\\\[Fo\]/«/g' "$1" |
    grep -v '^\.\\"' | grep -oE '[A-Za-z0-9_]+' | sort -u
}
# The C interface's code, comments taken out (the linkage macros and include guards are no part
# of it).
code() { sed -E 's|/\*.*\*/||; /\/\*/,/\*\//d' "$include/base50/base50.h" "$include/base50/code_format.h"; }
macros='^BASE50_(API|BUILDING|STATIC|BASE50_H|CODE_FORMAT_H)$'
declared=$( {
  code | grep -oE '\b(base50_[a-z0-9_]+|BASE50_[A-Z0-9_]+)\b'
  # The fields of the result types.
  code | sed -n '/typedef struct/,/}/p' | sed -nE 's/^ +[a-z0-9_]+ +([a-z0-9_]+);$/\1/p'
} | grep -vE "$macros" | sort -u)
kernels=$(grep -B6 'base50_kernel(void)' "$include/base50/base50.h" | grep -oE '"[a-z0-9]+"' | tr -d '"' | sort -u)
[ "$(wc -l <<<"$kernels")" -ge 3 ] || fail "base50.h's base50_kernel comment names no kernels"

page_words=$(words "$man/base50.3")
for name in $declared $kernels; do
  grep -qxF "$name" <<<"$page_words" || fail "base50(3) does not document $name"
done
# The types and fields are in the synopsis, as a C programmer looks for them.
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$man/base50.3" | sed -E 's/\\f[BIRP]//g')
for name in base50_status base50_encoding base50_result base50_array_result status length index; do
  grep -qE "\\b$name;" <<<"$synopsis" || fail "base50(3)'s synopsis does not declare $name"
done
kernel_comment=$(grep -B3 'Kernel() noexcept' "$include/base50/base50.hpp")
for name in $kernels; do
  grep -qF "\"$name\"" <<<"$kernel_comment" || fail "base50.hpp's Kernel() does not name $name"
done
# base50.hpp: its types and functions, and the CMake targets the library exports (named in
# conversion/CMakeLists.txt beside the headers' folder), under BUILDING AND LINKING.
cpp_names=$(sed -nE 's/^(inline [^(]* |struct |using )([A-Za-z]+)[ ({=].*/\2/p' "$include/base50/base50.hpp" | sort -u)
[ "$(wc -l <<<"$cpp_names")" -ge 10 ] || fail "base50.hpp's names were not found"
for name in $cpp_names; do
  grep -qxF "$name" <<<"$page_words" || fail "base50(3) does not document base50.hpp's $name"
done
linking=$(sed -n '/^\.SH BUILDING AND LINKING/,/^\.SH/p' "$man/base50.3" | sed -E 's/\\f[BIRP]//g; s/\\-/-/g')
targets=$(sed -nE 's/.*EXPORT_NAME ([a-z0-9_]+).*/\1/p' "$include/../conversion/CMakeLists.txt")
[ "$(wc -w <<<"$targets")" -ge 2 ] || fail "conversion/CMakeLists.txt exports no targets"
for name in $targets; do
  grep -qF "base50::$name" <<<"$linking" || fail "base50(3) does not name the CMake target base50::$name"
done
grep -qF 'pkg-config --static' <<<"$linking" || fail "base50(3) does not tell how to link statically"
see_also() { sed -n '/^\.SH SEE ALSO/,/^\.SH/p' "$1" | sed -E 's/\\-/-/g'; }
grep -qE '^\.BR base50 \(3\)' <<<"$(see_also "$man/base50-cli.1")" || fail "base50-cli(1) does not name base50(3) under SEE ALSO"
grep -qE '^\.BR base50-cli \(1\)' <<<"$(see_also "$man/base50.3")" || fail "base50(3) does not name base50-cli(1) under SEE ALSO"
[ "$failures" -eq 0 ] || exit 1
echo "base50(3) documents the $(wc -w <<<"$declared $kernels") names of the C interface, the $(wc -w <<<"$cpp_names") of base50.hpp and the CMake targets; the pages point to each other"
