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
deb=$build/base50_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"
echo "built $deb"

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

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb"
echo "lintian: no errors"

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
