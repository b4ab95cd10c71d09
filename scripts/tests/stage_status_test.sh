#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/test.sh's own rule, checked on a copy of it: a stage fails when any of its commands
# fails, not only its last. A throwaway stage that fails before its last command must fail the
# run, and the run must not say that all tests passed.
# Usage: stage_status_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source_dir/scripts/test.sh" "$work/scripts/test.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/setup.sh"  # nothing to install for this stage
chmod +x "$work/scripts/setup.sh"
sed -i -e "s/^readonly stage_table='\$/&\nthrowaway ; fails before its last command ;/" \
  -e 's/^main "\$@"$/stage_throwaway() {\n  false\n  echo "the command after the failure ran"\n}\n&/' \
  "$work/scripts/test.sh"
grep -q '^stage_throwaway' "$work/scripts/test.sh" && grep -q '^throwaway ;' "$work/scripts/test.sh" ||
  { echo "the throwaway stage could not be added to a copy of scripts/test.sh"; exit 1; }
status=0
output=$(XDG_CACHE_HOME="$work/cache" "$work/scripts/test.sh" throwaway 2>&1) || status=$?
if [ "$status" -eq 0 ] || grep -q "all tests passed" <<<"$output"; then
  printf '%s\n' "$output"
  echo "a stage that failed before its last command passed the run (status $status)"
  exit 1
fi
if grep -q "the command after the failure ran" "$work/build/logs/throwaway.log"; then
  echo "the stage went on after its failed command"
  exit 1
fi
echo "a stage that fails before its last command fails the run (status $status)"
