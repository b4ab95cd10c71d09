#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the fuzz targets for a bounded time,
# the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer, the command-line
# tests built with ThreadSanitizer, and the whole suite as released (unit, process, widget and
# end-to-end tests), whose summary ends the output.
# FUZZ_SECONDS sets each fuzz target's time (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

echo "== fuzzing (${FUZZ_SECONDS:-60} s per target)"
CC=clang CXX=clang++ scripts/build.sh build-fuzz -DBASE50_BUILD_FUZZ=ON -DBASE50_BUILD_TESTS=OFF \
  -DBASE50_BUILD_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
for target in encoder decoder stream; do
  corpus=build-fuzz/corpus-$target
  mkdir -p "$corpus"
  # The stream target reads in blocks of up to 64 bytes: 4 KiB holds lines of many blocks.
  max_len=1024
  [ "$target" = stream ] && max_len=4096
  build-fuzz/fuzz/${target}_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=$max_len -print_final_stats=1 \
    "$corpus" fuzz/corpus/$target 2>build-fuzz/$target.log ||
    { tail -40 build-fuzz/$target.log; echo "fuzzing $target found a fault"; exit 1; }
  grep -E '^stat::number_of_executed_units' build-fuzz/$target.log | sed "s/^/$target: /"
done

echo "== tests built with sanitizers"
scripts/build.sh build-sanitize -DBASE50_SANITIZE=ON -DBASE50_E2E=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The process tests preload a fault-injecting shim ahead of the sanitizer's runtime.
if ! UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=verify_asan_link_order=0 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" >build-sanitize/ctest.log 2>&1; then
  cat build-sanitize/ctest.log
  echo "the sanitizer build failed its tests"
  exit 1
fi
tail -3 build-sanitize/ctest.log

echo "== base50-cli built with ThreadSanitizer"
scripts/build.sh build-tsan -DBASE50_SANITIZE_THREAD=ON -DBASE50_BUILD_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
if ! ctest --test-dir build-tsan --output-on-failure -R cli_test >build-tsan/ctest.log 2>&1; then
  cat build-tsan/ctest.log
  echo "the ThreadSanitizer build failed its tests"
  exit 1
fi
tail -3 build-tsan/ctest.log

echo "== tests"
scripts/build.sh build >/dev/null
ctest --test-dir build --output-on-failure -j"$jobs"
