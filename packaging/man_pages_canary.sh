#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A canary man_pages_test.sh must reject: base50(3) with one name of the C interface left only
# inside a groff comment, which a reader never sees.
# Usage: man_pages_canary.sh INCLUDE_DIR MAN_DIR
set -euo pipefail
include=$1 man=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$man"/* "$work/"
name=BASE50_MESSAGE_ROOM
grep -vF "$name" "$man/base50.3" >"$work/base50.3"
printf '.\\" %s\n' "$name" >>"$work/base50.3"
if output=$("$(dirname "$0")/man_pages_test.sh" "$include" "$work" 2>&1); then
  echo "man_pages_test.sh took a name inside a comment for documented:"
  printf '%s\n' "$output"
  exit 1
fi
grep -qF "does not document $name" <<<"$output" || { printf '%s\n' "$output"; exit 1; }
echo "man_pages_test.sh rejects $name when only a comment names it"
