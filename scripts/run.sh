#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the two programs, and opens the converter window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target base50 base50-cli
exec build/window/base50 "$@"
