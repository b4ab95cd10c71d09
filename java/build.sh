#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds base50 for Java with the JDK's own tools (no Maven: nothing is downloaded):
#   java/build.sh OUT [LINUX_LIBRARY [WINDOWS_DLL]]
# makes OUT/base50-VERSION.jar and its POM OUT/base50-VERSION.pom. The libraries given go into
# the jar where JNA looks for them (linux-x86-64/libbase50.so, win32-x86-64/base50.dll); a jar
# without them loads the system's libbase50.so.1. Needs JNA's jar (JNA_JAR, Debian's by default).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "$1")
linux_library=${2:-}
windows_library=${3:-}
jna=${JNA_JAR:-/usr/share/java/jna.jar}
version=$(cat "$here/../VERSION")
classes=$out/classes
rm -rf "$classes" && mkdir -p "$classes"
javac --release 17 -encoding UTF-8 -Xlint:all -Werror -cp "$jna" -d "$classes" \
  $(find "$here/src/main/java" -name '*.java' | sort)
if [ -n "$linux_library" ]; then
  mkdir -p "$classes/linux-x86-64"
  cp -L "$linux_library" "$classes/linux-x86-64/libbase50.so"
fi
if [ -n "$windows_library" ]; then
  mkdir -p "$classes/win32-x86-64"
  cp -L "$windows_library" "$classes/win32-x86-64/base50.dll"
fi
cat >"$out/MANIFEST.MF" <<MANIFEST
Automatic-Module-Name: io.github.base50
Implementation-Title: base50
Implementation-Version: $version
MANIFEST
# With SOURCE_DATE_EPOCH (as Debian's builds set it) the jar is the same bytes each time.
date=()
[ -z "${SOURCE_DATE_EPOCH:-}" ] || date=(--date="$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%dT%H:%M:%SZ)")
rm -f "$out/base50-$version.jar"
jar --create "${date[@]}" --file "$out/base50-$version.jar" --manifest "$out/MANIFEST.MF" -C "$classes" .
sed "s/@VERSION@/$version/" "$here/pom.xml.in" >"$out/base50-$version.pom"
echo "built $out/base50-$version.jar"
