#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Python package's wheel, build-python/dist/base50-<version>-*.whl, offline with
# Debian's own python3 and modules (setuptools, pybind11, build): the library's static archive
# with CMake, then the extension module linked to it. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-python
cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DBASE50_BUILD_WINDOW=OFF -DBASE50_BUILD_TESTS=OFF "$@" >/dev/null
cmake --build "$out/cmake" -j2 --target base50_static
archive=$PWD/$out/cmake/conversion/libbase50.a
[ -f "$archive" ] || { echo "build-python: no static archive at $archive" >&2; exit 1; }

# Debian's hardening flags, as its own packages of Python modules are built with.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow dpkg-buildflags --export=sh)"
# setuptools builds inside the source folder: nothing of an earlier build may reach the wheel.
rm -rf python/build python/base50.egg-info "$out/dist"
BASE50_STATIC_LIBRARY=$archive /usr/bin/python3 -m build --wheel --no-isolation --outdir "$out/dist" python
rm -rf python/build python/base50.egg-info
ls "$out"/dist/base50-*.whl
