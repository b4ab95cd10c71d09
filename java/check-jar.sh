#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the jar and POM java/build.sh made in OUT with both libraries: the jar holds the classes
# of io.github.base50 and the two libraries where JNA looks for them, and nothing else; each
# library exports the functions of base50.h and nothing else; base50.dll needs only Windows' own
# DLLs; the POM names the version and JNA.
#   java/check-jar.sh OUT
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
version=$(cat VERSION)
jar=$out/base50-$version.jar
fail() { echo "jar check: $*" >&2; exit 1; }

expected='META-INF/
META-INF/MANIFEST.MF
io/
io/github/
io/github/base50/
io/github/base50/Base50.class
io/github/base50/Base50Exception.class
io/github/base50/Library$Result.class
io/github/base50/Library.class
io/github/base50/Utf8.class
linux-x86-64/
linux-x86-64/libbase50.so
win32-x86-64/
win32-x86-64/base50.dll'
diff <(echo "$expected") <(jar --list --file "$jar" | sort) || fail "$jar holds other files than these"
unpacked=$out/jar-contents
rm -rf "$unpacked" && mkdir -p "$unpacked"
(cd "$unpacked" && jar --extract --file "$(realpath "../$(basename "$jar")")")
echo "files: $jar holds the classes, linux-x86-64/libbase50.so and win32-x86-64/base50.dll"

header_functions() {
  grep -oE '^BASE50_API [^(]*\bbase50_[a-z0-9_]+\(' include/base50/base50.h | grep -oE 'base50_[a-z0-9_]+\($' | tr -d '(' | sort
}
objdump -f "$unpacked/linux-x86-64/libbase50.so" | grep -q 'file format elf64-x86-64' || fail "linux-x86-64/libbase50.so is no x86-64 library"
diff <(header_functions) <(nm -D --defined-only "$unpacked/linux-x86-64/libbase50.so" |
  awk '$2 != "A" {sub(/@.*/, "", $3); print $3}' | sort) ||
  fail "linux-x86-64/libbase50.so exports other functions than base50.h's"
x86_64-w64-mingw32-objdump -f "$unpacked/win32-x86-64/base50.dll" | grep -q 'file format pei-x86-64' || fail "win32-x86-64/base50.dll is no x64 DLL"
diff <(header_functions) <(x86_64-w64-mingw32-objdump -p "$unpacked/win32-x86-64/base50.dll" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[/ {print $NF}' | sort) ||
  fail "win32-x86-64/base50.dll exports other functions than base50.h's"
if x86_64-w64-mingw32-objdump -p "$unpacked/win32-x86-64/base50.dll" | awk '/DLL Name/ {print $3}' |
  grep -viE '^(kernel32|msvcrt)\.dll$'; then
  fail "win32-x86-64/base50.dll needs the DLLs above"
fi
echo "exports: both libraries export the $(header_functions | wc -l) functions of base50.h and nothing else"

pom=$out/base50-$version.pom
grep -q "<groupId>io.github.base50</groupId>" "$pom" && grep -q "<artifactId>base50</artifactId>" "$pom" &&
  grep -q "<version>$version</version>" "$pom" && grep -q "<artifactId>jna</artifactId>" "$pom" ||
  fail "$pom does not name io.github.base50:base50:$version and JNA"
echo "files: $pom names io.github.base50:base50:$version and its dependency on JNA"
