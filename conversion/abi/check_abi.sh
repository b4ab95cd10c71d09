#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares the ABI of a shared library built with debug information against the stored ABI of
# libbase50.so.1 (conversion/abi/libbase50.so.1.abi). An incompatible change fails with
# abidiff's report; a compatible addition passes with a note that the minor version must grow.
# Usage: check_abi.sh LIBRARY HEADERS_DIR STORED_ABI
#        check_abi.sh --write LIBRARY HEADERS_DIR STORED_ABI   (writes the stored ABI anew)
set -euo pipefail
write=false
if [ "$1" = --write ]; then
  write=true
  shift
fi
library=$1 headers=$2 stored=$3
# Only the types of the installed headers, with no paths of this machine in the output.
dump() {
  abidw --headers-dir "$headers" --drop-private-types --no-show-locs --no-corpus-path --no-comp-dir-path \
    --type-id-style hash --exported-interfaces-only --out-file "$2" "$1"
}
if $write; then
  dump "$library" "$stored"
  echo "wrote $stored"
  exit 0
fi
current=$(mktemp)
trap 'rm -f "$current"' EXIT
dump "$library" "$current"
status=0
report=$(abidiff --no-show-locs "$stored" "$current") || status=$?
# abidiff's status is a bit field (1 error, 2 usage error, 4 a change, 8 an incompatible change),
# and it counts a changed struct or parameter as a change only: anything removed or changed is
# incompatible here, and only added functions or variables are an addition.
broken=$({ grep -oE '[0-9]+ (Removed|Changed)' <<<"$report" || true; } | awk '{n += $1} END {print n + 0}')
if [ $((status & 11)) -ne 0 ] || [ "$broken" -ne 0 ]; then
  echo "$report"
  echo "the ABI of $(basename "$library") is not compatible with the stored ABI ($stored): see conversion/examples/README.md, 'The ABI'"
  exit 1
fi
if [ $((status & 4)) -ne 0 ]; then
  echo "$report"
  echo "note: the ABI grew: the minor version must grow, and the new functions go in a new version node"
fi
echo "the ABI of $(basename "$library") is compatible with the stored ABI"
