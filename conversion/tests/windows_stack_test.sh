#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# GCC keeps Windows stack slots 16-byte aligned, so no AVX-512 register may move to or from the
# stack with an aligned move: the library's disassembly must hold none.
# Usage: windows_stack_test.sh OBJDUMP LIBRARY_ARCHIVE
set -euo pipefail
objdump=$1 archive=$2
if "$objdump" -d "$archive" |
  grep -E 'vmov(dqa(32|64)?|ap[sd])\s.*%zmm.*\(%r[sb]p\)|vmov(dqa(32|64)?|ap[sd])\s.*\(%r[sb]p\).*%zmm'; then
  echo "aligned AVX-512 moves to or from the stack"
  exit 1
fi
echo "no aligned AVX-512 move to or from the stack in $(basename "$archive")"
