#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The example program on the jar that carries the libraries (OUT/base50-VERSION.jar, nothing else
# on the library path), then on a jar built without them in OUT/plain: on the system's
# libbase50.so.1 (LIBRARY_DIR's, through LD_LIBRARY_PATH), and without one, refused with a
# message that says what to install.
#   java/check-loading.sh OUT LIBRARY_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
library_dir=$(realpath "$2")
version=$(cat VERSION)
jna=${JNA_JAR:-/usr/share/java/jna.jar}
export LC_ALL=C.UTF-8  # the example prints œ and «
run_example() { java -cp "$1:$jna" java/examples/Example.java; }
# The README shows the example as it is, and its output.
/usr/bin/python3 - <<'PYTHON'
import re
readme = open("java/README.md", encoding="utf-8").read()
example = open("java/examples/Example.java", encoding="utf-8").read().split("\n", 2)[2]
assert "```java\n" + example + "```" in readme, "java/README.md does not show java/examples/Example.java"
output = "".join("    " + line + "\n" for line in open("java/examples/expected.txt", encoding="utf-8").read().splitlines())
assert "Example.java\n" + output in readme, "java/README.md does not show the example's output"
PYTHON
echo "example: java/README.md shows it and its output"
LD_LIBRARY_PATH= run_example "$out/base50-$version.jar" | diff java/examples/expected.txt -
echo "example: as expected on the jar's own library"
java/build.sh "$out/plain" >/dev/null
LD_LIBRARY_PATH=$library_dir run_example "$out/plain/base50-$version.jar" | diff java/examples/expected.txt -
echo "example: as expected on the system's libbase50.so.1, with a jar that carries none"
if /sbin/ldconfig -p | grep -q 'libbase50\.so\.1 '; then
  echo "example: this system has a libbase50.so.1, so a jar without libraries is not seen refused"
  exit 0
fi
if LD_LIBRARY_PATH= run_example "$out/plain/base50-$version.jar" >"$out/plain/output.txt" 2>&1; then
  echo "a jar without libraries ran with none on the system" >&2
  exit 1
fi
grep -q "the jar carries no library for linux-x86-64 and the system has no libbase50.so.1 (on Debian: apt install libbase50-1)" \
  "$out/plain/output.txt" || { cat "$out/plain/output.txt" >&2; exit 1; }
echo "example: refused without a library, naming the package to install"
