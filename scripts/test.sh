#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting, proves on a clean Debian 12 that the set-up
# installs every program these commands call, builds, and runs every test: the whole suite
# as released (unit, process, widget and end-to-end tests) first; the SQLite and PostgreSQL
# extensions; the Python package; then the six Debian packages from dpkg-buildpackage, checked,
# and tested with autopkgtest on a clean Debian 12 system; the fuzz targets for a bounded time; the
# whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer; the command-line tests
# built with ThreadSanitizer; and the library and base50-cli built for arm64, i386 and s390x and
# run under qemu-user, where their results must equal this machine's byte for byte; the same
# for 64-bit Windows, built with MinGW-w64 and run under Wine, with the Windows window driven on
# a virtual display and its installer installed; and the page and the npm package built with
# emscripten and tested in Node and chromium. Every build treats compiler warnings as errors.
# FUZZ_SECONDS sets each fuzz target's time (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
jobs=$(nproc)
werror=-DBASE50_WERROR=ON  # every build of the test command treats warnings as errors

# Runs one stage with its output in a log; on failure shows the log's end and stops. The stage
# runs in a subshell with errexit on, so that any failing command fails it (in an `if` or `||`
# bash would ignore errexit inside the stage's function).
run_stage() {
  local name=$1 log=$2 status
  shift 2
  echo "== $name"
  mkdir -p "$(dirname "$log")"
  set +e
  (
    set -e
    "$@"
  ) >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -80 "$log"
    echo "$name: failed (the whole log is $log)"
    exit 1
  fi
}

release_tests() {
  scripts/build.sh build "$werror"
  ctest --test-dir build --output-on-failure -j"$jobs"
}

fuzz() {
  CC=clang CXX=clang++ scripts/build.sh build-fuzz "$werror" -DBASE50_BUILD_FUZZ=ON -DBASE50_BUILD_TESTS=OFF \
    -DBASE50_BUILD_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  for target in encoder decoder stream c_interface; do
    mkdir -p "build-fuzz/corpus-$target"
    # The stream target reads in blocks of up to 64 bytes: 4 KiB holds lines of many blocks.
    local max_len=1024
    [ "$target" = stream ] && max_len=4096
    "build-fuzz/fuzz/${target}_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=$max_len -print_final_stats=1 \
      "build-fuzz/corpus-$target" "fuzz/corpus/$target"
  done
}

sanitized_tests() {
  scripts/build.sh build-sanitize "$werror" -DBASE50_SANITIZE=ON -DBASE50_E2E=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  # The process tests preload a fault-injecting shim ahead of the sanitizer's runtime.
  UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=verify_asan_link_order=0 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
}

thread_sanitized_tests() {
  scripts/build.sh build-tsan "$werror" -DBASE50_SANITIZE_THREAD=ON -DBASE50_BUILD_WINDOW=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
  ctest --test-dir build-tsan --output-on-failure -R cli_test
}

# Converts a sample file here and on another machine; the results must be the same bytes.
same_results() {
  local arch=$1 emulator=$2 sample=$3 dir=build-cross-$1
  shift 3
  build/cli/base50-cli "$@" <"$dir/$sample.txt" >"$dir/here.out" 2>"$dir/here.err" || true
  $emulator "$dir/cli/base50-cli" "$@" <"$dir/$sample.txt" >"$dir/there.out" 2>"$dir/there.err" || true
  cmp "$dir/here.out" "$dir/there.out"
  cmp "$dir/here.err" "$dir/there.err"
  echo "$arch: base50-cli $* gives the same $(wc -l <"$dir/here.out") lines as here"
}

# Builds and tests for another machine, then compares results on a sample with this machine's.
cross_tests() {
  local arch=$1 emulator=$2 dir=build-cross-$1
  scripts/build.sh "$dir" "$werror" -DCMAKE_TOOLCHAIN_FILE="cmake/cross/$arch.cmake" -DBASE50_BUILD_WINDOW=OFF
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
  python3 scripts/cross_sample.py numbers "$dir/numbers.txt"
  python3 scripts/cross_sample.py codes "$dir/codes.txt"
  same_results "$arch" "$emulator" numbers encode
  same_results "$arch" "$emulator" codes decode
  same_results "$arch" "$emulator" codes decode --encoding=windows-1252
}

# Builds for 64-bit Windows and tests under Wine: the library's tests and fuzz replays, the
# process tests (built for this machine) on base50-cli.exe, base50-cli.exe against this
# machine's base50-cli on samples, the window driven on a virtual display, and the MSI installed,
# run and uninstalled. Wine gets a prefix of the build's own, and its server and services start
# on /dev/null before any test: started by a test, they would hold its output open.
windows_tests() {
  local dir=build-windows
  export WINEPREFIX=$PWD/$dir/wineprefix WINEDEBUG=-all LC_ALL=C.UTF-8  # arguments reach Wine as UTF-8
  export USER=${USER:-$(id -un)}
  scripts/build.sh "$dir" "$werror" -DCMAKE_TOOLCHAIN_FILE=cmake/cross/mingw64.cmake
  (cd "$dir" && cpack >/dev/null)
  for program in window/base50.exe cli/base50-cli.exe conversion/base50.dll; do  # nothing but Windows' own DLLs
    x86_64-w64-mingw32-objdump -p "$dir/$program" | awk '/DLL Name/ {print $3}' |
      grep -viE '^(kernel32|user32|gdi32|comctl32|shell32|advapi32|msvcrt)\.dll$' && return 1
    echo "windows: $program needs only $(x86_64-w64-mingw32-objdump -p "$dir/$program" | awk '/DLL Name/ {printf "%s ", $3}')"
  done
  # base50.dll exports the C functions of base50.h and nothing else.
  diff <(grep -oE '^BASE50_API [^(]*\bbase50_[a-z0-9_]+\(' include/base50/base50.h | grep -oE 'base50_[a-z0-9_]+\($' |
    tr -d '(' | sort) <(x86_64-w64-mingw32-objdump -p "$dir/conversion/base50.dll" |
    sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^\t\[/ {print $NF}' | sort)
  echo "windows: base50.dll exports the functions of base50.h and nothing else"
  cmake -S . -B "$dir/host" -DCMAKE_BUILD_TYPE=Release "$werror" -DBASE50_BUILD_WINDOW=OFF \
    -DBASE50_WINDOWS_CLI="$PWD/$dir/cli/base50-cli.exe" >/dev/null
  cmake --build "$dir/host" -j"$jobs" --target cli_test base50-cli
  # GCC keeps Windows stack slots 16-byte aligned: no AVX-512 register may move there aligned.
  x86_64-w64-mingw32-objdump -d "$dir/conversion/libbase50.a" >"$dir/conversion.dis"
  if grep -E 'vmov(dqa(32|64)?|ap[sd])\s.*%zmm.*\(%r[sb]p\)|vmov(dqa(32|64)?|ap[sd])\s.*\(%r[sb]p\).*%zmm' "$dir/conversion.dis"; then
    echo "aligned AVX-512 moves to or from the stack"
    return 1
  fi
  grep -q avx512bw /proc/cpuinfo && echo "this processor runs the AVX-512 kernels" || echo "no AVX-512 here"
  mkdir -p "$WINEPREFIX"
  wineserver -p60  # lingers a minute after the last Wine process
  wine wineboot </dev/null >/dev/null 2>&1
  # A fresh prefix has no fonts of its own: MS Sans Serif and the rest come from fonts-wine.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -L 'unit|replay'
  # The window, on a virtual display of its own.
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  local xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  DISPLAY=":$(cat "$dir/display")" ctest --test-dir "$dir" --output-on-failure -L gui
  DISPLAY=":$(cat "$dir/display")" packaging/windows/check_msi.sh "$dir"
  kill "$xvfb"
  dll_consumer_test "$dir"
  # Once in a whole run, a program started by wine through a pipe from the host ended at once
  # with status 1 and no output; what fails twice in a row is a fault of ours.
  ctest --test-dir "$dir/host" --output-on-failure -R cli_test --repeat until-pass:2
  python3 scripts/cross_sample.py numbers "$dir/numbers.txt"
  python3 scripts/cross_sample.py codes "$dir/codes.txt"
  # Codes in both encodings come from encoding the numbers.
  same_results_on_windows numbers encode
  cp "$dir/here.out" "$dir/codes-utf8.txt"
  same_results_on_windows numbers encode --encoding=windows-1252 --lenient
  cp "$dir/here.out" "$dir/codes-1252.txt"
  same_results_on_windows codes-utf8 decode
  same_results_on_windows codes-1252 decode -f 1 --encoding=windows-1252
  same_results_on_windows codes decode
  same_results_on_windows codes decode --encoding=windows-1252 --lenient
  # On a console (Wine makes one of a terminal) output is text: a Windows-1252 code shows its œ.
  local shown
  shown=$(script -qec "wine $dir/cli/base50-cli.exe --encoding=windows-1252 encode 123456789" /dev/null)
  [[ $shown == *"000J@WZœ"* ]]
  echo "windows: a console shows base50-cli.exe's Windows-1252 output as text"
}

# base50.dll as a C programmer on Windows gets it: the developer zip unpacked, its example built
# against the import library and run beside the DLL.
dll_consumer_test() {
  local dir=$1 unpacked
  rm -rf "$dir/dev-check" && mkdir -p "$dir/dev-check"
  (cd "$dir/dev-check" && cmake -E tar xf ../base50-dev-*-win64.zip)
  unpacked=$(echo "$dir"/dev-check/base50-dev-*-win64)
  x86_64-w64-mingw32-gcc -std=c11 -Wall -Wextra -pedantic -Werror "$unpacked/example.c" -I"$unpacked/include" \
    -L"$unpacked/lib" -lbase50 -o "$unpacked/bin/example.exe"
  wine "$unpacked/bin/example.exe" </dev/null | tr -d '\r' >"$dir/dev-check/output.txt"
  local version
  version=$(cat VERSION)
  sed "s/@VERSION@/$version/" conversion/examples/expected.txt | head -5 | diff - "$dir/dev-check/output.txt"
  echo "windows: the C example built against base50.dll's developer zip ran under Wine"
}

# Converts a sample here and with base50-cli.exe under Wine, from a file and through a pipe:
# the same output, messages and exit status.
same_results_on_windows() {
  local dir=build-windows sample=$1 status
  shift
  status=0
  "$dir/host/cli/base50-cli" "$@" <"$dir/$sample.txt" >"$dir/here.out" 2>"$dir/here.err" || status=$?
  echo "exit status $status" >>"$dir/here.err"
  for feed in file pipe; do
    status=0
    if [ $feed = file ]; then
      wine "$dir/cli/base50-cli.exe" "$@" <"$dir/$sample.txt" >"$dir/there.out" 2>"$dir/there.err" || status=$?
    else
      cat "$dir/$sample.txt" | wine "$dir/cli/base50-cli.exe" "$@" >"$dir/there.out" 2>"$dir/there.err" || status=$?
    fi
    echo "exit status $status" >>"$dir/there.err"
    cmp "$dir/here.out" "$dir/there.out"
    cmp "$dir/here.err" "$dir/there.err"
  done
  echo "windows: base50-cli.exe $* gives the same $(wc -l <"$dir/here.out") lines and" \
    "$(($(wc -l <"$dir/here.err") - 1)) messages as here, from a file and through a pipe"
}

# The page and the npm package: built with emscripten and bundled with esbuild, their JavaScript
# checked by tsc against the package's type declarations (and the build's tools against Node's), then tested in Node (against base50-cli of the tests stage) and in
# headless chromium, opened from disk and served over loopback.
web_tests() {
  [ -x build/cli/base50-cli ] || scripts/build.sh build "$werror"
  command -v npm >/dev/null || { echo "npm is missing: it installs the bundler and the browser tests' tools"; return 1; }
  (cd web/tests && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  scripts/build-web.sh build-web "$werror"
  web/tests/node_modules/.bin/tsc --noEmit --checkJs --project web/jsconfig.json
  echo "tsc: base50.js and page.js agree with base50.d.ts"
  web/tests/node_modules/.bin/tsc --noEmit --project web/tools/jsconfig.json
  echo "tsc: the build's tools agree with Node's and esbuild's declarations"
  node --test web/tests/node.test.mjs web/tests/package.test.mjs web/tests/browser.test.mjs
}

# The SQLite and PostgreSQL extensions, each linking the library's static archive: the SQLite one
# loaded by Python and the sqlite3 shell, the PostgreSQL one under pg_regress on a server the test
# starts itself, both against base50-cli. Their packages are the Debian packages stage's.
sql_tests() {
  scripts/build.sh build-sql "$werror" -DBASE50_BUILD_SQL=ON -DBASE50_BUILD_WINDOW=OFF -DBASE50_BUILD_TESTS=OFF
  /usr/bin/python3 sqlite/tests/sqlite_test.py build-sql
  postgresql/tests/regress.sh build-sql
}

# The six Debian packages from one dpkg-buildpackage (nocheck: the stages before ran the tests;
# warnings as errors through the build profile pkg.base50.werror), checked with lintian and for
# their files and control fields, python3-base50 installed alone on a clean Debian 12, then
# debian/tests (autopkgtest) on a clean Debian 12 with the six installed.
debian_packages() {
  DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" DEB_BUILD_PROFILES="pkg.base50.werror ${DEB_BUILD_PROFILES:-}" \
    packaging/build_debs.sh build-deb
  packaging/check_package.sh build-deb
  python/check-deb.sh build-deb
  packaging/autopkgtest.sh build-deb
}

# The Python package: its wheel built offline and installed into a virtual environment that sees
# Debian's numpy, pandas and Dask; its tests (every path against base50-cli, mypy --strict on the
# typed example, a column on a Dask cluster of two worker processes).
python_tests() {
  [ -x build/cli/base50-cli ] || scripts/build.sh build "$werror"
  scripts/build-python.sh "$werror"
  local venv=build-python/venv
  rm -rf "$venv"
  /usr/bin/python3 -m venv --system-site-packages "$venv"
  "$venv/bin/python" -m pip install --no-index --quiet --disable-pip-version-check --root-user-action=ignore \
    build-python/dist/base50-*.whl
  BASE50_CLI=$PWD/build/cli/base50-cli "$venv/bin/python" -m pytest -p no:cacheprovider python/tests
}

# The Calc add-in: the extension and base50.oxt for Linux (beside the tests stage's library) and
# for Windows (MinGW-w64), their contents checked, and the sheet functions, saved documents and the
# formula recipe tested on a headless Calc the test starts and ends itself.
spreadsheet_tests() {
  [ -f build/conversion/libbase50.so.1 ] || scripts/build.sh build "$werror"
  spreadsheet/tests/run.sh build build-windows
}

# The sources are as clang-format writes them (.clang-format).
format_check() { clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h' '*.hpp' '*.c'); }

run_stage "format" build/format.log format_check
run_stage "the set-up, on a clean Debian 12" build/setup-check.log scripts/check_setup.sh build
grep -E '^clean system' build/setup-check.log
run_stage "tests" build/ctest.log release_tests
grep -E 'tests passed' build/ctest.log
run_stage "the page and the npm package, in Node and in chromium" build-web/web.log web_tests
grep -E '^(built|tsc|# pass|# fail)' build-web/web.log
run_stage "the SQLite and PostgreSQL extensions" build-sql/sql.log sql_tests
grep -E '^(Ran|OK|FAILED| All|oracle)' build-sql/sql.log
run_stage "the Python package" build-python/python.log python_tests
grep -E '^(=+ .* in [0-9.]+s|built)' build-python/python.log
run_stage "the Calc add-in, on a headless Calc" build/spreadsheet.log spreadsheet_tests
grep -E '^(Ran|OK|FAILED)' build/spreadsheet.log
run_stage "the six Debian packages (dpkg-buildpackage), and their autopkgtests on a clean system" build/debian.log \
  debian_packages
grep -E '^(built|files|lib|desktop|clean system|[a-z]+ +(PASS|FAIL|SKIP))' build/debian.log
run_stage "fuzzing (${FUZZ_SECONDS:-60} s per target)" build-fuzz/fuzz.log fuzz
grep -E '^stat::number_of_executed_units' build-fuzz/fuzz.log
run_stage "tests built with sanitizers" build-sanitize/ctest.log sanitized_tests
grep -E 'tests passed' build-sanitize/ctest.log
run_stage "base50-cli built with ThreadSanitizer" build-tsan/ctest.log thread_sanitized_tests
grep -E 'tests passed' build-tsan/ctest.log
run_stage "arm64 under qemu" build-cross-aarch64/cross.log cross_tests aarch64 "qemu-aarch64 -L /usr/aarch64-linux-gnu"
run_stage "i386 under qemu" build-cross-i686/cross.log cross_tests i686 "qemu-i386 -L /usr/i686-linux-gnu"
run_stage "s390x (big-endian) under qemu" build-cross-s390x/cross.log cross_tests s390x "qemu-s390x -L /usr/s390x-linux-gnu"
grep -h "gives the same" build-cross-*/cross.log
run_stage "Windows under Wine" build-windows/wine.log windows_tests
grep -hE "gives the same|console|AVX-512|developer zip" build-windows/wine.log
echo "== all tests passed"
