#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package in a build folder (build/ by default) and checks it as a packager and
# a user would: its files and control fields, lintian, the AppStream and desktop-entry
# validators, then an install on a clean Debian 12 system made with debootstrap, where both
# programs must run. Needs root (or sudo) for the clean system.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
fail() { echo "package check: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/base50_${version}_$arch.deb
library_deb=$build/libbase50-1_${version}_$arch.deb
dev_deb=$build/libbase50-dev_${version}_$arch.deb
for package in "$deb" "$library_deb" "$dev_deb"; do
  [ -f "$package" ] || fail "no $package"
  echo "built $package"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in usr/bin/base50 usr/bin/base50-cli \
            usr/share/applications/io.github.base50.Base50.desktop \
            usr/share/icons/hicolor/scalable/apps/io.github.base50.Base50.svg \
            usr/share/metainfo/io.github.base50.Base50.metainfo.xml \
            usr/share/man/man1/base50.1.gz usr/share/man/man1/base50-cli.1.gz \
            usr/share/bash-completion/completions/base50-cli \
            usr/share/doc/base50/copyright usr/share/doc/base50/changelog.gz; do
  grep -qxF "./$file" <<<"$files" || fail "$file is not in the package"
done
if grep -vE '^\./(usr/(bin|share/(applications|icons|metainfo|man|doc|bash-completion))(/|$)|usr/(share/)?$|$)' <<<"$files"; then
  fail "the files above do not belong in the package"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = base50 ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')  # the package names alone
for dependency in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 libqt6svg6; do
  grep -qxF "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $(field Depends)"
done
echo "files and control fields as expected; Depends: $(field Depends)"

# The library's package holds the library under its SONAME; the -dev package what building needs.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
library_files=$(dpkg-deb -c "$library_deb" | awk '{print $6}')
for file in "usr/lib/$multiarch/libbase50.so.1" usr/share/doc/libbase50-1/copyright; do
  grep -qxF "./$file" <<<"$library_files" || fail "$file is not in libbase50-1"
done
dev_files=$(dpkg-deb -c "$dev_deb" | awk '{print $6}')
for file in usr/include/base50/base50.h usr/include/base50/base50.hpp "usr/lib/$multiarch/libbase50.so" \
            "usr/lib/$multiarch/pkgconfig/base50.pc" "usr/lib/$multiarch/cmake/base50/base50Config.cmake" \
            usr/share/doc/libbase50-dev/copyright; do
  grep -qxF "./$file" <<<"$dev_files" || fail "$file is not in libbase50-dev"
done
[ "$(dpkg-deb -f "$dev_deb" Depends)" = "libbase50-1 (= $version)" ] || fail "libbase50-dev depends on $(dpkg-deb -f "$dev_deb" Depends)"
echo "libbase50-1 and libbase50-dev hold the library and its development files"

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" "$library_deb" "$dev_deb"
echo "lintian: no errors in base50, libbase50-1 and libbase50-dev"

unpacked=$build/package-contents
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/io.github.base50.Base50.metainfo.xml"
desktop-file-validate "$unpacked/usr/share/applications/io.github.base50.Base50.desktop"
echo "desktop entry valid"

# A clean Debian 12 with nothing but the package and what it depends on.
source scripts/clean_debian.sh
root=$(realpath "$build")/clean-debian
enter_clean_debian "$(clean_debian_tarball "$(realpath "$build")")" "$root"
trap 'leave_clean_debian "$root"' EXIT
"${as_root[@]}" cp "$deb" "$root/tmp/base50.deb"
in_clean_debian apt-get update -qq
in_clean_debian env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/base50.deb >/dev/null
code=$(in_clean_debian base50-cli encode 885)
[ "$code" = 000000HZ ] || fail "base50-cli encode 885 printed '$code' on the clean system"
echo "clean system: base50-cli encode 885 -> $code"
# The window opens and runs until stopped; on the offscreen platform it needs no display.
status=0
in_clean_debian env QT_QPA_PLATFORM=offscreen timeout 5 base50 || status=$?
[ "$status" -eq 124 ] || fail "base50 ended with status $status on the clean system instead of running"
echo "clean system: base50 opened its window and ran until stopped"

# The library's packages, and a C and a C++ program built against them as their users would.
"${as_root[@]}" cp "$library_deb" "$root/tmp/libbase50-1.deb"
"${as_root[@]}" cp "$dev_deb" "$root/tmp/libbase50-dev.deb"
"${as_root[@]}" cp -r conversion/examples "$root/tmp/examples"
in_clean_debian env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  /tmp/libbase50-1.deb /tmp/libbase50-dev.deb gcc g++ libc6-dev pkg-config cmake make >/dev/null
in_clean_debian sh -c 'cd /tmp/examples && cc -std=c11 -Wall -Werror example.c $(pkg-config --cflags --libs base50) -o c-example &&
  cmake -S cpp -B /tmp/cpp-build >/dev/null && cmake --build /tmp/cpp-build >/dev/null &&
  { ./c-example; /tmp/cpp-build/example; }' >"$build/clean-examples.txt"
sed "s/@VERSION@/$version/" conversion/examples/expected.txt | diff - "$build/clean-examples.txt" ||
  fail "the examples built against libbase50-dev printed the above on the clean system"
echo "clean system: the C example (cc with pkg-config) and the C++ example (CMake's find_package) built against libbase50-dev and ran"
