#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# base50 as a C++ project takes it in without a package manager: add_subdirectory of the source
# tree, offline. The project gets the library and base50::base50, and none of base50's programs,
# tests or packages; the C++ example builds on it and runs.
# Usage: subproject_test.sh SOURCE_DIR VERSION
set -euo pipefail
source=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/consumer"
cp "$source/conversion/examples/cpp/example.cpp" "$work/consumer/"
cat >"$work/consumer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(consumer LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
add_subdirectory("$source" base50)
add_executable(example example.cpp)
target_link_libraries(example PRIVATE base50::base50)
CMAKE
cmake -S "$work/consumer" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log"
targets=$(cmake --build "$work/build" --target help | awk '/^\.\.\. / {print $2}' | sort | tr '\n' ' ')
for target in base50 base50-cli cli_test conversion_test window_test package test; do
  if [[ " $targets " == *" $target "* ]]; then
    echo "the consumer's build has base50's target $target: $targets"
    exit 1
  fi
done
cmake --build "$work/build" --target example >/dev/null
"$work/build/example" >"$work/output.txt"
sed "s/@VERSION@/$version/" "$source/conversion/examples/expected.txt" | tail -4 | diff - "$work/output.txt"
echo "a project taking base50 by add_subdirectory gets the library alone; its C++ example ran"
