#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Windows programs as users get them: each named file imports only Windows' own DLLs, and
# base50.dll (the first) exports the C functions of base50.h and nothing else.
# Usage: windows_dll_test.sh OBJDUMP BASE50_H BASE50_DLL [PROGRAM]...
set -euo pipefail
objdump=$1 header=$2 dll=$3
shift 2
for file in "$@"; do
  imported=$("$objdump" -p "$file" | awk '/DLL Name/ {print $3}')
  if grep -viE '^(kernel32|user32|gdi32|comctl32|shell32|advapi32|msvcrt)\.dll$' <<<"$imported"; then
    echo "$(basename "$file") imports the DLLs above, which Windows does not bring"
    exit 1
  fi
  echo "$(basename "$file") needs only $(tr '\n' ' ' <<<"$imported")"
done
declared=$(grep -oE '^BASE50_API [^(]*\bbase50_[a-z0-9_]+\(' "$header" | grep -oE 'base50_[a-z0-9_]+\($' | tr -d '(' | sort)
exported=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[/ {print $NF}' | sort)
if [ "$exported" != "$declared" ]; then
  echo "base50.dll's exports differ from base50.h's functions (< exported, > declared):"
  diff <(echo "$exported") <(echo "$declared") || true
  exit 1
fi
echo "base50.dll exports the $(wc -l <<<"$exported") functions of base50.h and nothing else"
