#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Proves the set-up on a clean Debian 12: there `scripts/setup.sh run` must give all that
# scripts/run.sh needs to build and open the window, and `scripts/setup.sh test` every program
# in scripts/programs.txt (Node.js 18 or later among them). Works in a build folder (build/ by
# default); needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build}")
source scripts/clean_debian.sh
mkdir -p "$build"
root=$build/setup-check

tarball=$(clean_debian_tarball "$build")
enter_clean_debian "$tarball" "$root"
trap 'leave_clean_debian "$root"' EXIT
# The sources as they stand in this checkout, committed or not.
git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf - | "${as_root[@]}" tar -C "$root" --one-top-level=base50 -xf -

# Fails naming each program of the kinds given (run, or run and test) that the clean system lacks.
check_programs() {
  local kinds=$1 kind program missing=()
  while read -r kind program; do
    [[ $kind =~ ^($kinds)$ ]] || continue
    in_clean_debian sh -c "command -v '$program'" </dev/null >/dev/null || missing+=("$program")
  done <scripts/programs.txt
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup check: after scripts/setup.sh ${kinds##*|} a clean Debian 12 lacks: ${missing[*]}"
    exit 1
  fi
}

started=$SECONDS
in_clean_debian /base50/scripts/setup.sh run
check_programs run
# scripts/run.sh builds, then becomes the window (it execs it): the window must open and run
# until stopped. On the offscreen platform it needs no display.
"${as_root[@]}" tee "$root/tmp/open_window.sh" >/dev/null <<'OPEN'
cd /base50
QT_QPA_PLATFORM=offscreen scripts/run.sh >/tmp/run.log 2>&1 &
pid=$!
while kill -0 $pid 2>/dev/null; do
  if [ "$(cat /proc/$pid/comm 2>/dev/null)" = base50 ]; then
    sleep 3
    kill $pid 2>/dev/null && exit 0
  fi
  sleep 1
done
wait $pid
echo "scripts/run.sh ended with status $? instead of opening the window:"
tail -40 /tmp/run.log
exit 1
OPEN
in_clean_debian sh /tmp/open_window.sh
echo "clean system: scripts/setup.sh run, then scripts/run.sh built and opened the window ($((SECONDS - started)) s)"

started=$SECONDS
in_clean_debian /base50/scripts/setup.sh test
check_programs "run|test"
node_version=$(in_clean_debian node --version)
node_major=$(in_clean_debian node -p 'process.versions.node.split(".")[0]')
[ "$node_major" -ge 18 ] || { echo "setup check: node is $node_version, not 18 or later"; exit 1; }
# The Debian build's Build-Depends are all there.
in_clean_debian sh -c 'cd /base50 && dpkg-checkbuilddeps'
echo "clean system: dpkg-checkbuilddeps accepts debian/control"
echo "clean system: scripts/setup.sh test gave all $(grep -cE '^(run|test) ' scripts/programs.txt) programs" \
  "of scripts/programs.txt, node $node_version ($((SECONDS - started)) s)"
