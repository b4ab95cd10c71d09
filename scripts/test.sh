#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The test command, in stages that run alone:
#   scripts/test.sh              every stage, in the order of the table below (what CI runs)
#   scripts/test.sh STAGE...     those stages only, each building what it needs
#   scripts/test.sh --list       each stage, what it proves and its last time on this machine
# It first installs what is missing (scripts/setup.sh test). Each stage writes its log to
# build/logs/STAGE.log, shows its summary lines and its wall time; the run ends with a table of
# the stages' times, and stops at the first stage that fails. Every build treats compiler
# warnings as errors, and every C and C++ compile goes through ccache, whose cache lies outside
# the clone (CCACHE_DIR, ccache's own ~/.cache/ccache by default), so that another clone on the
# same machine reuses it. The set-up proof runs in a full run only when what it proves changed
# (a stamp under ~/.cache/base50 keyed by the contents of its files), always when named.
# FUZZ_SECONDS sets each fuzz target's time (60 by default).
# A stage is one line of the table and one function, stage_NAME, which runs with errexit on and
# its output in the log.
set -euo pipefail
cd "$(dirname "$0")/.."

# name ; what it proves ; the lines of its log shown after it (an extended regular expression)
readonly stage_table='
format   ; the C and C++ sources are as clang-format writes them (.clang-format) ;
setup    ; on a clean Debian 12, scripts/setup.sh gives all that scripts/run.sh and this command call (only when those files changed, unless named) ; ^clean system
tests    ; the whole suite as released: unit, process, widget and end-to-end tests, the ABI and the installed files ; tests passed
web      ; the page and the npm package, built with emscripten, in Node and headless chromium ; ^(built|tsc|# pass|# fail)
sql      ; the SQLite extension, and the PostgreSQL one under pg_regress on a server of its own, against base50-cli ; ^(Ran|OK|FAILED| All|oracle)
python   ; the Python wheel in a virtual environment, with numpy, pandas and Dask, against base50-cli ; ^(=+ .* in [0-9.]+s|built)
java     ; base50 for Java: the jar with the Linux library and base50.dll, its contents and exports, JUnit on it, the example on its own libraries and on the system library ; ^(files|exports|example|\[ +[0-9]+ tests (successful|failed))
dotnet   ; the C# binding built with Mono for .NET Standard 2.0 and tested on the library, the NuGet package with both natives checked, and a program restored from it by nuget offline ; ^([0-9]+ passed|conformance|retarget|built|package|README)
go       ; the Go package through cgo on the library in build: go vet, its tests (the conformance cases, 64 goroutines at once, under the race detector too) and examples, offline ; ^(ok|FAIL|--- FAIL|go vet)|cases run
rust     ; the Rust crate: clippy, the .crate from cargo package and its contents, and the tests of the .crate (conformance cases, threads, doc tests) on the library in build/ ; ^(test result|clippy|crate)
spreadsheet ; the Calc add-in and base50.oxt for Linux and Windows, their contents, and the sheet functions, saved documents and formula recipe on a headless Calc ; ^(Ran|OK|FAILED)
debian   ; the packages from dpkg-buildpackage with its checks, lintian, and their autopkgtests on a clean Debian 12 ; ^(built|files|lib|desktop|golang|clean system|[a-z]+ +(PASS|FAIL|SKIP))
fuzz     ; each libFuzzer target for FUZZ_SECONDS (60) from its seed corpus, no crash, leak or timeout ; ^stat::number_of_executed_units
sanitize ; the suite under AddressSanitizer and UndefinedBehaviorSanitizer ; tests passed
tsan     ; the process tests of base50-cli, and its pipeline on one to eight threads, under ThreadSanitizer ; tests passed
arm64    ; the library and base50-cli built for arm64, tested under qemu, giving the same bytes as here ; gives the same
i386     ; the library and base50-cli built for i386, tested under qemu, giving the same bytes as here ; gives the same
s390x    ; the library and base50-cli built for big-endian s390x, tested under qemu, giving the same bytes as here ; gives the same
windows  ; everything built for 64-bit Windows and tested under Wine: the window on a virtual display, the MSI installed ; gives the same|console|AVX-512|developer zip
'
readonly state=${XDG_CACHE_HOME:-$HOME/.cache}/base50  # this machine's stage times and set-up stamps
readonly times_file=$state/stage-times
# What the set-up proof proves: the two commands, what they install, and the proof itself.
readonly setup_files=(scripts/setup.sh scripts/programs.txt debian/control scripts/run.sh scripts/test.sh
  scripts/check_setup.sh scripts/clean_debian.sh)
jobs=$(nproc)
readonly jobs
readonly werror=-DBASE50_WERROR=ON  # every build of the test command treats warnings as errors
# Every CMake build of the test command but the page's: warnings as errors, compiles through ccache.
readonly common=("$werror" -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The one native build tree, build/, with the SQL extensions, the Python module and the Calc add-in on.
readonly native=("${common[@]}" -DBASE50_BUILD_SQL=ON -DBASE50_BUILD_PYTHON=ON -DBASE50_BUILD_SPREADSHEET=ON
  -DPython3_EXECUTABLE=/usr/bin/python3)

# Prints the table's lines, one stage a line: name, what it proves, summary pattern, ;-separated.
stage_rows() { sed -e '/^$/d' -e 's/ *; */;/g' <<<"$stage_table"; }

stage_names() { stage_rows | cut -d';' -f1; }

# The last wall time recorded here for a stage, as "m:ss (passed 2026-12-17)", or "-".
last_time() {
  local name=$1 line seconds status day
  line=$(grep -s "^$name " "$times_file" | tail -1) || true
  if [ -z "$line" ]; then
    echo "-"
  else
    read -r _ seconds status day <<<"$line"
    echo "$(minutes "$seconds") ($status $day)"
  fi
}

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }


record_time() {
  local name=$1 seconds=$2 status=$3
  mkdir -p "$state"
  { grep -sv "^$name " "$times_file" || true; echo "$name $seconds $status $(date -u +%F)"; } >"$times_file.$$"
  mv "$times_file.$$" "$times_file"
}

list_stages() {
  local name proves pattern
  printf '%-12s %-26s %s\n' stage "last time here" "what it proves"
  while IFS=';' read -r name proves pattern; do
    printf '%-12s %-26s %s\n' "$name" "$(last_time "$name")" "$proves"
  done < <(stage_rows)
}

# The stamp of a set-up proof that passed with these files as they are now.
setup_stamp() { echo "$state/setup-proved/$(sha256sum "${setup_files[@]}" | sha256sum | cut -c1-64)"; }

# Runs one stage with its output in its log, then shows its summary lines and wall time, and
# records the time; sets the caller's stage_seconds and stage_result (passed or failed); on
# failure shows the log's end. The stage runs in a subshell with errexit on, so that any
# failing command fails it: run_stage is never called in an `if` or `||`, where bash would
# ignore errexit inside the stage's function.
run_stage() {
  local name=$1 proves=$2 pattern=$3 log=build/logs/$1.log started status seconds
  echo "== $name: $proves"
  mkdir -p build/logs
  started=$(date +%s)
  set +e
  (
    set -e
    "stage_$name"
  ) >"$log" 2>&1
  status=$?
  set -e
  seconds=$(($(date +%s) - started))
  stage_seconds=$seconds stage_result=passed
  if [ "$status" -ne 0 ]; then
    stage_result=failed
    record_time "$name" "$seconds" failed
    tail -80 "$log"
    echo "$name: failed after $(minutes "$seconds") (the whole log is $log)"
    return 0
  fi
  record_time "$name" "$seconds" passed
  [ -z "$pattern" ] || grep -E "$pattern" "$log" || true
  echo "$name: passed in $(minutes "$seconds")"
}

# Configures build/ (always with the same options, so that no stage undoes another's) and builds
# the targets given, or all.
build_native() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${native[@]}" >/dev/null
  cmake --build build -j"$jobs" ${1:+--target "$@"}
}

stage_format() { clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h' '*.hpp' '*.c'); }

stage_setup() {
  local stamp
  stamp=$(setup_stamp)
  scripts/check_setup.sh build
  mkdir -p "$(dirname "$stamp")"
  date -u +%F >"$stamp"
}

stage_tests() {
  build_native
  ctest --test-dir build --output-on-failure -j"$jobs"
}

# base50.dll, for the packages of the languages whose packages carry native code: the library
# alone, built in the Windows tree (the windows stage builds the rest of it there).
build_windows_library() {
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/cross/mingw64.cmake "${common[@]}" >/dev/null
  cmake --build build-windows -j"$jobs" --target base50_shared
}

# Builds and tests for another machine, then compares results on a sample with this machine's.
cross_tests() {
  local arch=$1 emulator=$2 dir=build-cross-$1
  build_native base50-cli
  scripts/build.sh "$dir" "${common[@]}" -DCMAKE_TOOLCHAIN_FILE="cmake/cross/$arch.cmake" -DBASE50_BUILD_WINDOW=OFF
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
  python3 scripts/cross_sample.py numbers "$dir/numbers.txt"
  python3 scripts/cross_sample.py codes "$dir/codes.txt"
  same_results "$arch" "$emulator" numbers encode
  same_results "$arch" "$emulator" codes decode
  same_results "$arch" "$emulator" codes decode --encoding=windows-1252
}

stage_arm64() { cross_tests aarch64 "qemu-aarch64 -L /usr/aarch64-linux-gnu"; }
stage_i386() { cross_tests i686 "qemu-i386 -L /usr/i686-linux-gnu"; }
stage_s390x() { cross_tests s390x "qemu-s390x -L /usr/s390x-linux-gnu"; }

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

# Builds for 64-bit Windows and tests under Wine: the library's tests and fuzz replays, the
# process tests (built for this machine) on base50-cli.exe, base50-cli.exe against this
# machine's base50-cli on samples, the window driven on a virtual display, and the MSI installed,
# run and uninstalled. Wine gets a prefix of the build's own, and its server and services start
# on /dev/null before any test: started by a test, they would hold its output open.
stage_windows() {
  local dir=build-windows
  export WINEPREFIX=$PWD/$dir/wineprefix WINEDEBUG=-all LC_ALL=C.UTF-8  # arguments reach Wine as UTF-8
  export USER=${USER:-$(id -un)}
  scripts/build.sh "$dir" "${common[@]}" -DCMAKE_TOOLCHAIN_FILE=cmake/cross/mingw64.cmake
  (cd "$dir" && cpack >/dev/null)
  # The process tests, built for this machine, on base50-cli.exe: a tree of their own, since
  # BASE50_WINDOWS_CLI points the cli_test of the tree it is given at the Windows program.
  cmake -S . -B "$dir/host" -DCMAKE_BUILD_TYPE=Release "${common[@]}" -DBASE50_BUILD_WINDOW=OFF \
    -DBASE50_WINDOWS_CLI="$PWD/$dir/cli/base50-cli.exe" >/dev/null
  cmake --build "$dir/host" -j"$jobs" --target cli_test base50-cli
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
  ctest --test-dir "$dir" --output-on-failure -L package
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
# checked by tsc against the package's type declarations (and the build's tools against Node's),
# then tested in Node (against build/'s base50-cli) and in headless chromium, opened from disk
# and served over loopback.
stage_web() {
  build_native base50-cli
  command -v npm >/dev/null || { echo "npm is missing: it installs the bundler and the browser tests' tools"; return 1; }
  (cd web/tests && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  # emcc puts ccache before the clang it calls (ccache knows clang; emcc it would take for a
  # compiler of its own, blind to a new clang under it).
  EM_COMPILER_WRAPPER=ccache scripts/build-web.sh build-web "$werror" -DCMAKE_CXX_COMPILER_LAUNCHER=
  web/tests/node_modules/.bin/tsc --noEmit --checkJs --project web/jsconfig.json
  echo "tsc: base50.js and page.js agree with base50.d.ts"
  web/tests/node_modules/.bin/tsc --noEmit --project web/tools/jsconfig.json
  echo "tsc: the build's tools agree with Node's and esbuild's declarations"
  node --test web/tests/node.test.mjs web/tests/package.test.mjs web/tests/browser.test.mjs
}

# The SQLite and PostgreSQL extensions, each linking the library's static archive: the SQLite one
# loaded by Python and the sqlite3 shell, the PostgreSQL one under pg_regress on a server the test
# starts itself, both against base50-cli, all in build/. Their packages are the debian stage's.
stage_sql() {
  build_native base50-cli sqlite_base50 postgresql_base50
  /usr/bin/python3 sqlite/tests/sqlite_test.py build
  postgresql/tests/regress.sh build
}

# The Debian packages from one dpkg-buildpackage as a packager builds them, its checks on
# (dh_auto_test runs the unit, process and widget tests again, under Debian's flags; on all
# cores, as Debian's build daemons; warnings as errors through the build profile
# pkg.base50.werror; ccache through the environment), checked
# with lintian and for their files and control fields, python3-base50 installed alone on a clean
# Debian 12, then debian/tests (autopkgtest) on a clean Debian 12 with them installed.
stage_debian() {
  DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" DEB_BUILD_PROFILES="pkg.base50.werror ${DEB_BUILD_PROFILES:-}" \
    packaging/build_debs.sh build-deb
  packaging/check_package.sh build-deb
  python/check-deb.sh build-deb
  packaging/autopkgtest.sh build-deb
}

# The Python package: its wheel built offline (the module in build/) and installed into a
# virtual environment that sees Debian's numpy, pandas and Dask; its tests (every path against
# base50-cli, mypy --strict on the typed example, a column on a Dask cluster of two worker
# processes).
stage_python() {
  build_native base50-cli
  scripts/build-python.sh build "${native[@]}"
  local venv=build-python/venv
  rm -rf "$venv"
  /usr/bin/python3 -m venv --system-site-packages "$venv"
  "$venv/bin/python" -m pip install --no-index --quiet --disable-pip-version-check --root-user-action=ignore \
    build-python/dist/base50-*.whl
  BASE50_CLI=$PWD/build/cli/base50-cli "$venv/bin/python" -m pytest -p no:cacheprovider python/tests
}

# The Rust crate (rust/) with Debian's rustc and cargo, never a rustup toolchain's: clippy on
# it, its .crate from cargo package (which builds it), the files the .crate holds, and the
# .crate's own tests (unit, conformance cases, threads, doc tests), all linked to build/'s
# libbase50 through BASE50_LIB_DIR. Offline: the crate has no dependencies.
stage_rust() {
  build_native base50_shared
  local dir=$PWD/build-rust version crate
  version=$(cat VERSION)
  export PATH=/usr/bin:$PATH CARGO_HOME=$dir/cargo-home CARGO_TARGET_DIR=$dir/target
  unset RUSTUP_TOOLCHAIN
  export BASE50_LIB_DIR=$PWD/build/conversion LD_LIBRARY_PATH=$PWD/build/conversion${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
  grep -qx "version = \"$version\"" rust/Cargo.toml || { echo "rust/Cargo.toml's version is not VERSION's $version"; return 1; }
  (cd rust && cargo clippy --offline --all-targets -- -D warnings)
  echo "clippy: no warnings"
  rm -rf "$CARGO_TARGET_DIR/package"
  (cd rust && cargo package --offline --allow-dirty)
  crate=$CARGO_TARGET_DIR/package/base50-$version.crate
  diff <(tar tzf "$crate" | grep -v '/\.cargo_vcs_info\.json$' | sort) <(sed "s|^|base50-$version/|" rust/package-files.txt)
  tar xzOf "$crate" "base50-$version/tests/conformance.jsonl" | cmp - conversion/tests/conformance.jsonl
  echo "crate: $(basename "$crate") holds the files of rust/package-files.txt and today's conformance cases"
  cargo test --offline --manifest-path "$CARGO_TARGET_DIR/package/base50-$version/Cargo.toml"
}

# The Calc add-in: the extension and base50.oxt for Linux (in build/, beside its library) and for
# Windows (MinGW-w64), their contents checked, and the sheet functions, saved documents and the
# formula recipe tested on a headless Calc the test starts and ends itself.
stage_spreadsheet() {
  build_native base50
  spreadsheet/tests/run.sh build build-windows
}

# Each fuzz target from its seed corpus and what earlier runs found. libFuzzer writes what it
# finds (crash-*, leak-*, timeout-*, oom-*, slow-unit-*) into build-fuzz/artifacts/, never into
# the tree; a target that finds a fault fails the stage, naming the input it kept.
stage_fuzz() {
  CC=clang CXX=clang++ scripts/build.sh build-fuzz "${common[@]}" -DBASE50_BUILD_FUZZ=ON -DBASE50_BUILD_TESTS=OFF \
    -DBASE50_BUILD_WINDOW=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  local artifacts=build-fuzz/artifacts
  mkdir -p "$artifacts"
  for target in encoder decoder stream c_interface; do
    mkdir -p "build-fuzz/corpus-$target"
    # The stream target reads in blocks of up to 64 bytes: 4 KiB holds lines of many blocks.
    local max_len=1024
    [ "$target" = stream ] && max_len=4096
    "build-fuzz/fuzz/${target}_fuzz" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=$max_len -print_final_stats=1 \
      -artifact_prefix="$artifacts/$target-" "build-fuzz/corpus-$target" "fuzz/corpus/$target" ||
      { echo "fuzz: $target failed; the inputs it kept: $(ls -d "$artifacts/$target-"* 2>/dev/null)"; return 1; }
  done
}

stage_sanitize() {
  scripts/build.sh build-sanitize "${common[@]}" -DBASE50_SANITIZE=ON -DBASE50_E2E=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  # The process tests preload a fault-injecting shim ahead of the sanitizer's runtime.
  UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=verify_asan_link_order=0 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
}

stage_tsan() {
  scripts/build.sh build-tsan "${common[@]}" -DBASE50_SANITIZE_THREAD=ON -DBASE50_BUILD_WINDOW=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
  ctest --test-dir build-tsan --output-on-failure -R 'cli_(unit_)?test'
}

# The C# binding: Base50.dll built with Mono's mcs for .NET Standard 2.0, its tests on build/'s
# library, and Base50.VERSION.nupkg with libbase50.so and base50.dll (MinGW-w64), its contents
# checked and restored by nuget from a folder feed into a program that runs on it.
stage_dotnet() {
  build_native base50_shared
  build_windows_library
  dotnet/build.sh build/dotnet build/conversion/libbase50.so.1 build-windows/conversion/base50.dll
  dotnet/tests/run.sh build/dotnet build/conversion
}

# base50 for Java (java/): the jar built by the JDK's own tools, carrying build/'s library and
# base50.dll (MinGW-w64) where JNA looks for them; its contents, the libraries' exports and the
# POM checked; the JUnit tests run on it; the example on it, on a jar without libraries over
# build/'s libbase50.so.1 as the system's, and refused with no library at all.
stage_java() {
  build_native base50_shared
  build_windows_library
  java/build.sh build-java build/conversion/libbase50.so.1 build-windows/conversion/base50.dll
  java/check-jar.sh build-java
  java/run-tests.sh "build-java/base50-$(cat VERSION).jar" build-java
  java/check-loading.sh build-java build/conversion
}

# The Go package, built with Debian's Go through cgo against build/'s library (found through a
# base50.pc of the build tree's own), vetted and tested offline: no module proxy, no toolchain
# download, its caches inside build/go, C warnings as errors.
stage_go() {
  build_native base50_shared
  local dir=$PWD/build/go
  mkdir -p "$dir/pkgconfig"
  printf '%s\n' "Name: base50" "Description: base50 in the build tree" "Version: $(cat VERSION)" \
    "Libs: -L$PWD/build/conversion -lbase50" "Cflags: -I$PWD/include" >"$dir/pkgconfig/base50.pc"
  (
    cd go
    unset GOTOOLCHAIN GOROOT
    export PATH=/usr/bin:$PATH GOFLAGS=-mod=mod GOPROXY=off GOCACHE=$dir/cache GOPATH=$dir/path \
      PKG_CONFIG_PATH=$dir/pkgconfig LD_LIBRARY_PATH=$dir/../conversion CGO_ENABLED=1 CGO_CFLAGS="-O2 -g -Wall -Werror"
    go vet ./...
    echo "go vet: no findings"
    go test -count=1 -v ./...
    go test -count=1 -race -run 'Goroutines|Slices' ./...
  )
}

# Runs the stages named (all when none is), then shows a table of their times.
main() {
  if [ "${1:-}" = --list ]; then
    list_stages
    return 0
  fi
  local known name proves pattern
  known=" $(stage_names | tr '\n' ' ')"
  for name in "$@"; do
    [[ $known == *" $name "* ]] ||
      { echo "scripts/test.sh: no stage '$name'; the stages:$known(scripts/test.sh --list says more)" >&2; return 2; }
  done
  scripts/setup.sh test
  # ccache's cache is outside the clone; paths under the clone are hashed relative to it, and the
  # working directory not at all, so that a clone elsewhere hits too (debug information may then
  # name the other clone's build folder). The Debian build, which gets a HOME of its own, finds
  # the cache and the launcher through the environment.
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache} CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  local rows row names=() times=() results=() failed="" stage_seconds stage_result
  mapfile -t rows < <(stage_rows)
  for row in "${rows[@]}"; do
    IFS=';' read -r name proves pattern <<<"$row"
    [ $# -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
    names+=("$name")
    if [ -n "$failed" ]; then
      times+=("") results+=("not run")
    elif [ "$name" = setup ] && [ $# -eq 0 ] && [ -f "$(setup_stamp)" ]; then
      echo "== setup: proved on $(cat "$(setup_stamp)") with these contents of ${setup_files[*]}; skipped"
      times+=("") results+=("skipped")
    else
      run_stage "$name" "$proves" "$pattern"
      times+=("$stage_seconds") results+=("$stage_result")
      [ "$stage_result" = passed ] || failed=$name
    fi
  done
  echo "== stage times"
  local i total=0
  for i in "${!names[@]}"; do
    printf '%-12s %6s  %s\n' "${names[$i]}" "${times[$i]:+$(minutes "${times[$i]}")}" "${results[$i]}"
    total=$((total + ${times[$i]:-0}))
  done
  printf '%-12s %6s\n' total "$(minutes $total)"
  if [ -n "$failed" ]; then
    echo "== $failed failed (its log is build/logs/$failed.log)"
    return 1
  fi
  echo "== all tests passed"
}

main "$@"
