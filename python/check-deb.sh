#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks python3-base50, as packaging/build_debs.sh made it (in build-deb/ by default), as a
# packager and a user would: its files and control fields, then an install on a clean Debian 12
# system (the one the package stage of scripts/test.sh makes, kept in build/), where the module
# must import and convert with nothing but the package and what it depends on, and a removal.
# Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "python package check: $*" >&2; exit 1; }

deb=$(realpath "${1:-build-deb}")/python3-base50_$(cat VERSION)_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in base50/__init__.py base50/__init__.pyi base50/py.typed; do
  grep -qxF "./usr/lib/python3/dist-packages/$file" <<<"$files" || fail "$file is not in the package"
done
grep -qxF "./usr/lib/python3/dist-packages/base50-$(cat VERSION).dist-info/METADATA" <<<"$files" ||
  fail "the distribution's metadata is not in the package"
grep -qE '^\./usr/lib/python3/dist-packages/base50/_native\.cpython-[0-9]+-[a-z0-9_]+-linux-gnu\.so$' <<<"$files" ||
  fail "the extension module is not in the package"
allowed=('\./' '\./usr/' '\./usr/lib/' '\./usr/lib/python3/' '\./usr/lib/python3/dist-packages/' '\./usr/share/'
  '\./usr/share/doc/' '\./usr/lib/python3/dist-packages/base50(-[0-9.]+\.dist-info)?/[^/]*'
  '\./usr/share/doc/python3-base50/(copyright|changelog\.gz|README\.md(\.gz)?)?')
if grep -vE "^($(IFS='|'; echo "${allowed[*]}"))$" <<<"$files"; then
  fail "the files above do not belong in the package"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in python3 python3-numpy libc6 libstdc++6; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$dependency" || fail "Depends lacks $dependency: $depends"
done
echo "files and control fields as expected; Depends: $depends"

# A clean Debian 12 with nothing but the package and what it depends on (pandas is only
# recommended, so the module must import without it).
source scripts/clean_debian.sh
root=$(realpath build-python)/clean-debian
enter_clean_debian "$(clean_debian_tarball "$(realpath build)")" "$root"
trap 'leave_clean_debian "$root"' EXIT
"${as_root[@]}" cp "$deb" "$root/tmp/python3-base50.deb"
in_clean_debian apt-get update -qq
in_clean_debian env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  /tmp/python3-base50.deb >/dev/null
shown=$(in_clean_debian python3 -c '
import importlib.metadata, importlib.util, numpy, base50
assert importlib.util.find_spec("pandas") is None
codes = base50.encode(numpy.array([885, 123456789], dtype=numpy.uint64))
print(base50.__version__, importlib.metadata.version("base50"), base50.encode(885), codes.tolist(),
      base50.decode(codes).tolist())')
version=$(dpkg-deb -f "$deb" Version)
[ "$shown" = "$version $version 000000HZ ['000000HZ', '000J@WZœ'] [885, 123456789]" ] ||
  fail "the module printed '$shown' on the clean system"
echo "clean system: python3 -c 'import base50' -> $shown"
in_clean_debian env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq python3-base50 >/dev/null
in_clean_debian test ! -e /usr/lib/python3/dist-packages/base50 || fail "removing the package left its folder"
echo "clean system: removed without a trace"
