#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window starts without Qt's SVG module, image or icon engine plugins, or the desktop's icon
# theme: its icon is built into it. window_test sets the application up as base50 does and checks
# the icon it then has; this traces what that opens.
# Usage: opened_files.sh PATH/TO/window_test
set -euo pipefail
command -v strace >/dev/null || { echo "skipped: strace is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work
# LeakSanitizer cannot run under ptrace: in a sanitized build the trace goes without it.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
if ! strace -f -e trace=openat -o "$work/trace" "$1" windowIconIsTheDrawingAtEachSize >"$work/test.log" 2>&1; then
  cat "$work/test.log"
  exit 1
fi
if grep -E 'libqsvg|libQt6Svg|/icons/hicolor|/imageformats|/iconengines' "$work/trace"; then
  echo "FAIL: the window's start opens the files above"
  exit 1
fi
echo "ok: $(grep -c -v ENOENT "$work/trace") files opened, none of an SVG module, an image or icon plugin or an icon theme"
