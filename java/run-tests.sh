#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compiles the tests against a built jar and runs them with JUnit 5's console launcher (Debian's):
#   java/run-tests.sh JAR OUT [JAVA_OPTION...]
# The options go to the JVM that runs the tests (-Djna.library.path=..., say).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jar=$(realpath "$1")
out=$(realpath -m "$2")
shift 2
jna=${JNA_JAR:-/usr/share/java/jna.jar}
junit=/usr/share/java/junit-platform-console-standalone.jar
rm -rf "$out/test-classes" && mkdir -p "$out/test-classes"
javac --release 17 -encoding UTF-8 -Xlint:all -Werror -cp "$jar:$jna:$junit" -d "$out/test-classes" \
  $(find "$here/src/test/java" -name '*.java' | sort)
java "$@" -Dbase50.conformance="$here/../conversion/tests/conformance.jsonl" -Dbase50.version="$(cat "$here/../VERSION")" \
  -jar "$junit" --disable-banner --details=summary --fail-if-no-tests \
  --class-path "$jar:$jna:$out/test-classes" --scan-class-path "$out/test-classes"
