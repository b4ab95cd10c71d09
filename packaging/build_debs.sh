#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages with dpkg-buildpackage from a copy of the tree's files (it
# writes its results beside the source folder), checks them with lintian, and prints the
# .changes file's path:
#   packaging/build_debs.sh [OUT_FOLDER]   (build-deb by default)
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass through, and so do CMake's compiler launchers
# (CMAKE_C_COMPILER_LAUNCHER, CMAKE_CXX_COMPILER_LAUNCHER) and ccache's settings: the source
# folder is copied afresh each time, and ccache carries the compiles from one build to the next.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-deb}")
version=$(cat VERSION)
source=$out/base50-$version
# The copy and the last build's results go; the rest of the folder (autopkgtest's) stays.
rm -rf "$source" "$out"/*.deb "$out"/*.ddeb "$out"/base50_*.changes "$out"/base50_*.buildinfo
mkdir -p "$source"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$source"
# debhelper runs the build with a HOME of its own inside the copy, where ccache (when
# CMAKE_<LANG>_COMPILER_LAUNCHER asks for it) would start an empty cache every time: it keeps the
# caller's.
if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}${CMAKE_C_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
  export CCACHE_DIR
fi
(cd "$source" && dpkg-buildpackage -us -uc -b) >"$out/dpkg-buildpackage.log" 2>&1 ||
  { tail -60 "$out/dpkg-buildpackage.log" >&2; exit 1; }
changes=$(ls "$out"/base50_*.changes)
lintian --fail-on error --info "$changes" >&2
echo "$changes"
