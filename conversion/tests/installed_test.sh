#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library as another program gets it: installed from a build into a staging folder, then a
# C program built through pkg-config and a C++ program through find_package, from outside the
# source tree, each run against the installed shared library; and the C program linked with the
# static library both ways.
# Usage: installed_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" --component libraries >/dev/null
cmake --install "$build" --prefix "$work/prefix" --component development >/dev/null
libdir=$(dirname "$(find "$work/prefix" -name 'libbase50.so.1' | head -1)")
cp -r "$source/conversion/examples" "$work/examples"

export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046  # pkg-config's flags are separate words
cc -std=c11 -Wall -Wextra -pedantic -Werror "$work/examples/example.c" $(pkg-config --cflags --libs base50) -o "$work/c-example"
cmake -S "$work/examples/cpp" -B "$work/cpp-build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cpp-build" >/dev/null
# The static library with nothing added by hand: a whole static program through pkg-config
# --static, and the C example through the CMake package's base50::static.
# shellcheck disable=SC2046
cc -std=c11 -static "$work/examples/example.c" $(pkg-config --static --cflags --libs base50) -o "$work/c-static"
cmake -S "$work/examples/static" -B "$work/static-build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/static-build" >/dev/null
for program in "$work/c-static" "$work/static-build/example"; do
  if readelf -d "$program" | grep -F 'libbase50.so'; then echo "$program needs the shared library"; exit 1; fi
  "$program" | diff <(LD_LIBRARY_PATH=$libdir "$work/c-example") -
done
{
  LD_LIBRARY_PATH=$libdir "$work/c-example"
  LD_LIBRARY_PATH=$libdir "$work/cpp-build/example"
} >"$work/output.txt"
sed "s/@VERSION@/$version/" "$work/examples/expected.txt" | diff - "$work/output.txt"
# The installed headers are the contract and nothing of the library's insides.
headers=$(cd "$work/prefix/include" && find . -type f | sort | tr '\n' ' ')
[ "$headers" = "./base50/base50.h ./base50/base50.hpp ./base50/code_format.h ./base50/version.h " ] ||
  { echo "installed headers: $headers"; exit 1; }
# Each program takes only the C functions from the library, each under the ABI's version node.
for program in "$work/c-example" "$work/cpp-build/example"; do
  taken=$(nm -u "$program" | awk '{print $NF}' | c++filt | grep -i base50 || true)
  strays=$(grep -vE '^base50_[a-z0-9_]+@BASE50_1\.0$' <<<"$taken" || true)
  if [ -z "$taken" ] || [ -n "$strays" ]; then
    echo "$program takes from the library: $taken"
    exit 1
  fi
done
# Each program found the installed library, not one of the build's.
LD_LIBRARY_PATH=$libdir ldd "$work/c-example" | grep -F "$libdir/libbase50.so.1"
echo "the C and C++ examples built and ran against the installed library"
