#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package python3-base50 from the wheel of scripts/build-python.sh (built
# first if missing), checks it with lintian, and prints its path:
# build-python/python3-base50_<version>_<arch>.deb, for Debian's own python3 (Debian 12 refuses
# pip installs into the system Python).
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/extension_deb.sh
out=build-python
[ -n "$(ls "$out"/dist/base50-*.whl 2>/dev/null)" ] || scripts/build-python.sh >&2
wheel=$(ls "$out"/dist/base50-*.whl | head -1)
python=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
next_python=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1] + 1}")')

stage=$PWD/$out/deb  # absolute: dpkg-shlibdeps reads the modules from a folder of its own
site=$stage/usr/lib/python3/dist-packages
rm -rf "$stage"
mkdir -p "$site" "$stage/DEBIAN"
/usr/bin/python3 -m zipfile -e "$wheel" "$site"
rm "$site"/base50-*.dist-info/RECORD  # pip's list of what it installed: dpkg keeps its own

# Byte-compiled on install and cleaned on removal, as dh_python3 does for Debian's own modules.
cat >"$stage/DEBIAN/postinst" <<'SCRIPT'
#!/bin/sh
set -e
if [ "$1" = configure ] && command -v py3compile >/dev/null 2>&1; then
	py3compile -p python3-base50
fi
SCRIPT
cat >"$stage/DEBIAN/prerm" <<'SCRIPT'
#!/bin/sh
set -e
if command -v py3clean >/dev/null 2>&1; then
	py3clean -p python3-base50
else
	rm -rf /usr/lib/python3/dist-packages/base50/__pycache__
fi
SCRIPT
chmod 0755 "$stage/DEBIAN/postinst" "$stage/DEBIAN/prerm"

build_extension_deb "$out/cmake" "$stage" "$out" python3-base50 "Section: python
Depends: python3 (>= $python~), python3 (<< $next_python), python3-numpy, \${shlibs:Depends}
Recommends: python3-pandas
Suggests: python3-dask, python3-distributed
Description: decimal numbers to base-50 codes and back, for Python 3
 base50 turns a decimal number into a code of eight base-50 symbols (the
 digits, the capital letters and fourteen punctuation marks) and a code back
 into its number, exact to the bit. This package is its Python module, for
 scalars, lists, numpy arrays and pandas Series, with the messages and exact
 rules of base50-cli; columns convert in C++."
