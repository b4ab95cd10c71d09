#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shared library as a program links it: it prints nothing and never aborts (it imports no
# such function), and it exports the C interface's base50_ names and the C++ namespace base50,
# nothing else of its insides.
# Usage: symbols_test.sh LIBRARY
set -euo pipefail
library=$1
imports=$(nm -D --undefined-only "$library" | awk '{print $NF}' | sed 's/@.*//')
forbidden='^(abort|exit|_exit|_Exit|quick_exit|__assert_fail|__stack_chk_fail|_ZSt9terminatev|(f|s|sn|v|vf|vs|vsn|d|vd)?printf|__(f|s|sn|v|vf|vs|vsn)?printf_chk|puts|fputs|putchar|fputc|putc|fwrite|write|writev|perror|syslog|err|errx|warn|warnx)$'
if grep -E "$forbidden" <<<"$imports"; then
  echo "the library imports the printing or aborting functions above"
  exit 1
fi
exports=$(nm -D --defined-only "$library" | awk '{print $NF}' | sed 's/@.*//' | c++filt)
# C names begin with base50_; C++ names (and their type information) lie in namespace base50.
strays=$(grep -vE '^(base50_[a-z0-9_]+|(typeinfo for |typeinfo name for |vtable for )?base50::.*)$' <<<"$exports" || true)
if [ -n "$strays" ]; then
  echo "the library exports names outside its interface:"
  echo "$strays"
  exit 1
fi
echo "imports nothing that prints or aborts; exports $(grep -c '^base50_' <<<"$exports") C names and" \
  "$(grep -c '^base50::' <<<"$exports") C++ names, all of its interface"
