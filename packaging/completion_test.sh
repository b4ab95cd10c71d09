#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the bash completion of base50-cli: what it offers after a few partial command lines.
# Usage: completion_test.sh PATH/TO/base50-cli.bash
set -uo pipefail
source "$1"
compopt() { :; }  # only callable while completing for real
failures=0
expect() {  # expect "WORDS..." "OFFERED..."
  read -r -a COMP_WORDS <<<"${1//=/ = }"  # bash splits words at '=' too (COMP_WORDBREAKS)
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _base50_cli
  if [ "${COMPREPLY[*]}" == "$2" ]; then echo "ok: '$1' -> $2"; else echo "FAIL: '$1' -> '${COMPREPLY[*]}', expected '$2'"; failures=$((failures + 1)); fi
}
expect "base50-cli " "encode decode"
expect "base50-cli d" "decode"
expect "base50-cli --enc" "--encoding="
expect "base50-cli --encoding=" "utf-8 windows-1252"
expect "base50-cli --encoding=w" "windows-1252"
expect "base50-cli --encoding=utf-8 e" "encode"
expect "base50-cli --encoding " "utf-8 windows-1252"
expect "base50-cli --le" "--lenient"
expect "base50-cli encode " ""
exit $((failures > 0))
