#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs debian/tests (autopkgtest) on a clean Debian 12 made with debootstrap (scripts/clean_debian.sh),
# with the packages packaging/build_debs.sh made (in build-deb/ by default) installed there. The
# tests get a copy of the tree's files alone, never the build: they use the installed packages.
# Further arguments go to autopkgtest (--test-name=cli runs one test). Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath "${1:-build-deb}")
shift $(($# > 0 ? 1 : 0))
source scripts/clean_debian.sh
mapfile -t debs < <(ls "$out"/*.deb | grep -v -- '-dbgsym_')
tests=$out/tests-source
rm -rf "$tests" "$out/autopkgtest"
mkdir -p "$tests"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$tests"
mkdir -p build
root=$out/clean-debian
enter_clean_debian "$(clean_debian_tarball "$(realpath build)")" "$root"
trap 'leave_clean_debian "$root"' EXIT
# The sources of a fresh install, updates and security updates among them, as the packages were
# built against this machine's.
in_clean_debian apt-get update -qq
# The tests build with the clean system's own compilers: a compiler launcher of the caller's
# (the test command's ccache) would be passed into the testbed, where it is not installed.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
"${as_root[@]}" autopkgtest "$@" --output-dir "$out/autopkgtest" "${debs[@]}" "$tests" -- chroot "$root"
