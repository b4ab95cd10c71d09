#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The shared library as a program links it: it prints nothing and never aborts (it imports no
# such function), and it exports the C functions of base50.h under the ABI's version node and
# nothing else.
# Usage: symbols_test.sh LIBRARY BASE50_H VERSION_NODE
set -euo pipefail
library=$1 header=$2 node=$3
imports=$(nm -D --undefined-only "$library" | awk '{print $NF}' | sed 's/@.*//')
# A hardened build (Debian's hardening=+all) imports the toolchain's checks: __stack_chk_fail, and
# __NAME_chk for each fortified call to NAME. Those are judged by the NAME they stand for, so a
# fortified printf is still a printf, while __memcpy_chk or the stack check pass.
called=$( (grep -vxF __stack_chk_fail <<<"$imports" || true) | sed -E 's/^__([a-z0-9_]+)_chk$/\1/')
forbidden='^(abort|exit|_exit|_Exit|quick_exit|__assert_fail|_ZSt9terminatev|(f|s|sn|v|vf|vs|vsn|d|vd)?printf|puts|fputs|putchar|fputc|putc|fwrite|write|writev|perror|syslog|err|errx|warn|warnx)$'
if grep -E "$forbidden" <<<"$called"; then
  echo "the library imports the printing or aborting functions above"
  exit 1
fi
# Exactly the functions base50.h declares, each under the ABI's version node: no C++ name, type
# or helper of the insides crosses the edge.
declared=$(grep -oE '^BASE50_API [^(]*\bbase50_[a-z0-9_]+\(' "$header" | grep -oE 'base50_[a-z0-9_]+\($' | tr -d '(' | sort)
exports=$(nm -D --defined-only "$library" | awk -v node="$node" '$NF != node {print $NF}' | sort)
expected=$(sed "s/$/@@$node/" <<<"$declared")
if [ "$exports" != "$expected" ]; then
  echo "the library's exports differ from base50.h's functions under $node (< exported, > declared):"
  diff <(echo "$exports") <(echo "$expected") || true
  exit 1
fi
echo "imports nothing that prints or aborts; exports the $(wc -l <<<"$exports") functions of base50.h, each @@$node"
