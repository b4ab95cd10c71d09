#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of base50 next to a bare Qt window with the same controls, on a private Xvfb:
# median time from launch to the window being mapped, resident memory once shown, and peak
# resident memory.
# Usage: bench/startup.sh [RUNS]   (after a build with -DBASE50_BUILD_BENCH=ON into build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

build/bench/startup_probe "$runs" build/bench/bare_window build/window/base50
