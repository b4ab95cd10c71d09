#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# base50's command line: --help and --version print and exit without a display; what is neither
# base50's nor Qt's is a usage error (status 2), worded as base50-cli words one.
# Usage: command_line.sh PATH/TO/base50 VERSION
set -uo pipefail
program=$1
version=$2
failures=0
# Qt wants a private runtime folder; without one it warns on standard error.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# check WHAT STATUS PATTERN DISPLAY ARGUMENT...: runs base50 with a display ("offscreen") or
# none ("none"), and compares its status and its output (both streams, without the last line
# break) with the pattern, an extended regular expression.
check() {
  local what=$1 status=$2 pattern=$3 display=$4
  shift 4
  local environment=(env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
  [ "$display" == offscreen ] && environment+=(QT_QPA_PLATFORM=offscreen)
  local output seen=0
  output=$(timeout 20 "${environment[@]}" "$program" "$@" 2>&1) || seen=$?
  if [ "$seen" != "$status" ] || ! [[ $output =~ $pattern ]]; then
    echo "FAIL: $what: status $seen (expected $status), output:"
    printf '%s\n' "$output"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

escaped_version=${version//./\\.}
check "--version without a display" 0 $'^base50 \\(base50\\) '"$escaped_version"$'\nCopyright' none --version
check "--version after a Qt option" 0 $'^base50 \\(base50\\) '"$escaped_version"$'\n' none -style fusion --version
check "--help without a display" 0 $'^Usage: base50 \\[OPTION\\]\\.\\.\\.\n.*--version' none --help
check "-h" 0 '^Usage: base50 ' none -h
check "an unknown long option" 2 $'^base50: unrecognized option \'--bogus\'\nTry \'base50 --help\' for more information\\.$' offscreen --bogus
check "an unknown short option" 2 $'^base50: unrecognized option \'-q\'\n' offscreen -q
check "an operand" 2 $'^base50: extra operand \'885\'\n' offscreen 885
check "--version after --, an operand" 2 $'^base50: extra operand \'--version\'\n' offscreen -- --version

# A standard output that cannot take the text fails the run, as base50-cli's does.
for request in --version --help; do
  if timeout 20 env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM "$program" "$request" \
    >/dev/full 2>/dev/null; then
    echo "FAIL: $request into a full device: status 0"
    failures=$((failures + 1))
  else
    echo "ok: $request into a full device fails"
  fi
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all command-line checks passed"
