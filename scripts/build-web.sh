#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds base50 for the browser into build-web/ (or the folder given): the one-file page
# base50.html and the npm package npm/base50-<version>.tgz, from the library compiled to
# WebAssembly with Debian's emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
shift || true
# Debian's emscripten finds its own Node modules there, whichever node is first on the PATH.
export NODE_PATH=/usr/share/nodejs
version=$(cat VERSION)

# The bundler is pinned in web/tests' lock file, with the tests' other tools.
[ -x web/tests/node_modules/.bin/esbuild ] || (cd web/tests && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)

emcmake cmake -S web -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$out/wasm" -j"$(nproc)"
node web/tools/assemble.mjs "$out/wasm" "$out" "$version"
(cd "$out/npm" && rm -f base50-*.tgz && npm pack ./package --silent >/dev/null)

page_bytes=$(wc -c <"$out/base50.html")
page_gzip=$(gzip -9 -c "$out/base50.html" | wc -c)
echo "built $out/base50.html ($page_bytes bytes, $page_gzip gzipped) and $out/npm/base50-$version.tgz"
