#!/usr/bin/env bash
# Installs what is missing, builds, and opens the converter window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/window/base50
