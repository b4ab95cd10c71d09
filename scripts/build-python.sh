#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Python package's wheel, build-python/dist/base50-<version>-*.whl, offline with
# Debian's own python3 and modules (setuptools, build): CMake builds the extension module (the
# target python_native, with pybind11-dev) in build-python/cmake, and setup.py packs it.
# Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-python
# Debian's hardening flags, as its own packages of Python modules are built with.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow dpkg-buildflags --export=sh)"
cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DBASE50_BUILD_WINDOW=OFF -DBASE50_BUILD_TESTS=OFF \
  -DBASE50_BUILD_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3 "$@" >/dev/null
cmake --build "$out/cmake" -j2 --target python_native
# setuptools builds inside the source folder: nothing of an earlier build may reach the wheel.
rm -rf python/build python/base50.egg-info "$out/dist"
BASE50_CMAKE_BUILD_DIR=$PWD/$out/cmake /usr/bin/python3 -m build --wheel --no-isolation --outdir "$out/dist" python
rm -rf python/build python/base50.egg-info
ls "$out"/dist/base50-*.whl
