#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian packages packaging/build_debs.sh made in a folder (build-deb/ by default)
# as a packager would: their files and control fields, and the AppStream and desktop-entry
# validators. debian/tests (autopkgtest, packaging/autopkgtest.sh) runs them on a clean Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
fail() { echo "package check: $*" >&2; exit 1; }

version=$(cat VERSION)
arch=$(dpkg --print-architecture)
deb=$build/base50_${version}_$arch.deb
library_deb=$build/libbase50-1_${version}_$arch.deb
dev_deb=$build/libbase50-dev_${version}_$arch.deb
python_deb=$build/python3-base50_${version}_$arch.deb
sqlite_deb=$build/libsqlite3-mod-base50_${version}_$arch.deb
postgresql_deb=$build/postgresql-15-base50_${version}_$arch.deb
office_deb=$build/libreoffice-base50_${version}_all.deb
debs=("$deb" "$library_deb" "$dev_deb" "$python_deb" "$sqlite_deb" "$postgresql_deb" "$office_deb")
java_deb=$build/libbase50-java_${version}_all.deb
debs+=("$java_deb")
go_deb=$build/golang-github-base50-base50-go-dev_${version}_all.deb
debs+=("$go_deb")
for package in "${debs[@]}"; do
  [ -f "$package" ] || fail "no $package"
  echo "built $package"
done
# Exactly these, and their debug symbols.
others=$(ls "$build"/*.deb | grep -vxF -f <(printf '%s\n' "${debs[@]}") | grep -v -- '-dbgsym_' || true)
[ -z "$others" ] || fail "packages beyond those expected: $others"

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
for dependency in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2; do
  grep -qxF "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $(field Depends)"
done
# The window's icon is built into it: Qt's SVG module is no longer needed.
! grep -qxF libqt6svg6 <<<"$depends" || fail "Depends names libqt6svg6: $(field Depends)"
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
            "usr/lib/$multiarch/libbase50.a" usr/share/man/man3/base50.3.gz usr/share/doc/libbase50-dev/copyright \
            usr/share/doc/libbase50-dev/examples/example.c usr/share/doc/libbase50-dev/examples/cpp/example.cpp \
            usr/share/doc/libbase50-dev/examples/cpp/CMakeLists.txt \
            usr/share/doc/libbase50-dev/examples/static/CMakeLists.txt; do
  grep -qxF "./$file" <<<"$dev_files" || fail "$file is not in libbase50-dev"
done
# The symbols file, by which a removed function fails the package build.
grep -qxF ./symbols <<<"$(dpkg-deb --ctrl-tarfile "$library_deb" | tar -t)" || fail "libbase50-1 has no symbols file"
[ "$(dpkg-deb -f "$dev_deb" Depends)" = "libbase50-1 (= $version)" ] || fail "libbase50-dev depends on $(dpkg-deb -f "$dev_deb" Depends)"
echo "libbase50-1 and libbase50-dev hold the library and its development files"

# The extensions: each module where its program looks for it, and a README for its users.
sqlite_files=$(dpkg-deb -c "$sqlite_deb" | awk '{print $6}')
for file in "usr/lib/$multiarch/sqlite3/base50.so" "usr/lib/$multiarch/base50.so" usr/share/doc/libsqlite3-mod-base50/README.Debian \
            usr/share/doc/libsqlite3-mod-base50/copyright; do
  grep -qxF "./$file" <<<"$sqlite_files" || fail "$file is not in libsqlite3-mod-base50"
done
# Beside the same package of another architecture (its files are all under the triplet), and
# loaded by name: the link where the dynamic loader looks.
[ "$(dpkg-deb -f "$sqlite_deb" Multi-Arch)" = same ] || fail "libsqlite3-mod-base50 is not Multi-Arch: same"
[ "$(dpkg-deb -c "$sqlite_deb" | awk -v link="./usr/lib/$multiarch/base50.so" '$6 == link {print $8}')" = sqlite3/base50.so ] ||
  fail "libsqlite3-mod-base50's usr/lib/$multiarch/base50.so is no link to sqlite3/base50.so"
postgresql_files=$(dpkg-deb -c "$postgresql_deb" | awk '{print $6}')
for file in usr/lib/postgresql/15/lib/base50.so usr/share/postgresql/15/extension/base50.control \
            usr/share/postgresql/15/extension/base50--1.0.sql \
            usr/share/postgresql/15/extension/base50--1.2--1.3.sql usr/share/doc/postgresql-15-base50/README.Debian; do
  grep -qxF "./$file" <<<"$postgresql_files" || fail "$file is not in postgresql-15-base50"
done
dpkg-deb -f "$postgresql_deb" Depends | grep -q 'postgresql-15' || fail "postgresql-15-base50 does not depend on postgresql-15"
# The package's description and README.Debian name every form of base50_encode the installed
# extension declares (in its base script and the updates after it), and every version it updates
# from.
pg_unpacked=$build/postgresql-contents
rm -rf "$pg_unpacked"
dpkg-deb -x "$postgresql_deb" "$pg_unpacked"
extension=$pg_unpacked/usr/share/postgresql/15/extension
description=$(dpkg-deb -f "$postgresql_deb" Description | tr -s ' \n' ' ')
readme=$(tr -s ' \n' ' ' <"$pg_unpacked/usr/share/doc/postgresql-15-base50/README.Debian")
for form in $(cat "$extension"/base50--*.sql | grep -oE '^CREATE FUNCTION base50_encode\([a-z ]+\)' | sed -E 's/.*\((.*)\)/\1/'); do
  grep -qiE "\b$form\b" <<<"$description" || fail "postgresql-15-base50's description does not name base50_encode($form)"
  grep -qiE "base50_encode\($form\)" <<<"$readme" || fail "postgresql-15-base50's README.Debian does not name base50_encode($form)"
done
for update in "$extension"/base50--*--*.sql; do
  from=$(basename "$update" | sed -E 's/^base50--(.*)--.*\.sql$/\1/')
  grep -qF "from $from" <<<"$description" || fail "postgresql-15-base50's description does not name the update from $from"
  grep -qF "from $from" <<<"$readme" && grep -qF "ALTER EXTENSION base50 UPDATE" <<<"$readme" ||
    fail "postgresql-15-base50's README.Debian does not tell the update from $from"
done
echo "libsqlite3-mod-base50 and postgresql-15-base50 hold their modules and READMEs"
# The Calc add-in: the unpacked extension where LibreOffice takes up bundled ones, on the system's library.
office_files=$(dpkg-deb -c "$office_deb" | awk '{print $6}')
for file in META-INF/manifest.xml description.xml base50.components base50.rdb CalcAddIns.xcu sheet_functions.py \
  sheet_table.json; do
  grep -qxF "./usr/lib/libreoffice/share/extensions/base50/$file" <<<"$office_files" || fail "$file is not in libreoffice-base50"
done
grep -qxE '\./usr/share/doc/libreoffice-base50/README\.Debian(\.gz)?' <<<"$office_files" || fail "libreoffice-base50 has no README.Debian"
dpkg-deb -f "$office_deb" Depends | grep -q 'libbase50-1' || fail "libreoffice-base50 does not depend on libbase50-1"
echo "libreoffice-base50 holds the unpacked extension and its README"
# The Java library: its jar where Java libraries go, carrying no library of its own (it loads the
# system's, which libbase50-1 brings), and its POM where Maven looks.
java_files=$(dpkg-deb -c "$java_deb" | awk '{print $6}')
for file in "usr/share/java/base50-$version.jar" usr/share/java/base50.jar \
            "usr/share/maven-repo/io/github/base50/base50/$version/base50-$version.pom" \
            usr/share/maven-repo/io/github/base50/base50/debian/base50-debian.pom; do
  grep -qxF "./$file" <<<"$java_files" || fail "$file is not in libbase50-java"
done
java_unpacked=$build/java-contents
rm -rf "$java_unpacked"
dpkg-deb -x "$java_deb" "$java_unpacked"
! jar --list --file "$java_unpacked/usr/share/java/base50-$version.jar" | grep -E '\.(so|dll)$' || fail "libbase50-java's jar carries a library"
for dependency in libbase50-1 libjna-java; do
  dpkg-deb -f "$java_deb" Depends | grep -qw "$dependency" || fail "libbase50-java does not depend on $dependency"
done
echo "libbase50-java holds the jar and its POM; Depends: $(dpkg-deb -f "$java_deb" Depends)"

# The Go package: its source where Debian's Go looks for it (GOPATH mode), on the C library's -dev.
go_files=$(dpkg-deb -c "$go_deb" | awk '{print $6}')
go_source=usr/share/gocode/src/github.com/base50/base50/go
for file in "$go_source/go.mod" "$go_source/base50.go" "$go_source/errors.go" "$go_source/example_test.go" \
            usr/share/doc/golang-github-base50-base50-go-dev/copyright; do
  grep -qxF "./$file" <<<"$go_files" || fail "$file is not in golang-github-base50-base50-go-dev"
done
grep -qE '^\./usr/share/doc/golang-github-base50-base50-go-dev/README\.md(\.gz)?$' <<<"$go_files" ||
  fail "golang-github-base50-base50-go-dev has no README.md"
dpkg-deb -f "$go_deb" Depends | grep -q 'libbase50-dev' || fail "golang-github-base50-base50-go-dev does not depend on libbase50-dev"
echo "golang-github-base50-base50-go-dev holds the Go package's source"

unpacked=$build/package-contents
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/io.github.base50.Base50.metainfo.xml"
desktop-file-validate "$unpacked/usr/share/applications/io.github.base50.Base50.desktop"
echo "desktop entry valid"

