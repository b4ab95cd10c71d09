#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Python package's wheel, build-python/dist/base50-<version>-*.whl, offline with
# Debian's own python3 and modules (setuptools, build): CMake builds the extension module (the
# target python_native, with pybind11-dev) in the build folder given (build/ by default),
# configured with -DBASE50_BUILD_PYTHON=ON and any further arguments, and setup.py packs it.
#   scripts/build-python.sh [BUILD_DIR [CMAKE_OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(($# > 0 ? 1 : 0))
out=build-python
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBASE50_BUILD_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3 \
  "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" --target python_native
# setuptools builds inside the source folder: nothing of an earlier build may reach the wheel.
rm -rf python/build python/base50.egg-info "$out/dist"
BASE50_CMAKE_BUILD_DIR=$(realpath "$build") /usr/bin/python3 -m build --wheel --no-isolation --outdir "$out/dist" python
rm -rf python/build python/base50.egg-info
ls "$out"/dist/base50-*.whl
