#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package python3-base50 from the wheel of scripts/build-python.sh (built
# first if missing): build-python/python3-base50_<version>_<arch>.deb, for Debian's own python3
# (Debian 12 refuses pip installs into the system Python). Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-python
wheel=$(ls "$out"/dist/base50-*.whl 2>/dev/null | head -1 || true)
[ -n "$wheel" ] || { scripts/build-python.sh >&2; wheel=$(ls "$out"/dist/base50-*.whl | head -1); }
version=$(basename "$wheel" | cut -d- -f2)
arch=$(dpkg --print-architecture)
python=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
next_python=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1] + 1}")')

root=$out/deb/root
rm -rf "$out/deb"
site=$root/usr/lib/python3/dist-packages
docs=$root/usr/share/doc/python3-base50
mkdir -p "$site" "$docs" "$root/DEBIAN"
/usr/bin/python3 -m zipfile -e "$wheel" "$site"
rm "$site"/base50-"$version".dist-info/RECORD  # pip's list of what it installed: dpkg keeps its own
# Debian ships no debugging symbols in the package itself.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$site"/base50/_native.*.so
cp packaging/copyright "$docs/copyright"
sed "s/@PROJECT_VERSION@/$version/g" packaging/changelog.in | gzip -9n >"$docs/changelog.gz"
find "$root" -type d -exec chmod 0755 {} + && find "$root" -type f -exec chmod 0644 {} +

# The libraries the module links, as dpkg-shlibdeps names them from a control file of its own.
shlibs=$out/deb/shlibs
mkdir -p "$shlibs/debian"
printf 'Source: base50\n\nPackage: python3-base50\nArchitecture: any\n' >"$shlibs/debian/control"
module=$(realpath "$site"/base50/_native.*.so)
libraries=$(cd "$shlibs" && dpkg-shlibdeps -O -e"$module" | sed -n 's/^shlibs:Depends=//p')

# Byte-compiled on install and cleaned on removal, as dh_python3 does for Debian's own modules.
cat >"$root/DEBIAN/postinst" <<'SCRIPT'
#!/bin/sh
set -e
if [ "$1" = configure ] && command -v py3compile >/dev/null 2>&1; then
	py3compile -p python3-base50
fi
SCRIPT
cat >"$root/DEBIAN/prerm" <<'SCRIPT'
#!/bin/sh
set -e
if command -v py3clean >/dev/null 2>&1; then
	py3clean -p python3-base50
else
	rm -rf /usr/lib/python3/dist-packages/base50/__pycache__
fi
SCRIPT
chmod 0755 "$root/DEBIAN/postinst" "$root/DEBIAN/prerm"

(cd "$root" && find usr -type f -exec md5sum {} + | sort -k2) >"$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<CONTROL
Package: python3-base50
Source: base50
Version: $version
Architecture: $arch
Maintainer: The base50 authors <base50@users.noreply.github.com>
Installed-Size: $(du -sk --apparent-size "$root/usr" | cut -f1)
Depends: python3 (>= $python~), python3 (<< $next_python), python3-numpy, $libraries
Recommends: python3-pandas
Suggests: python3-dask, python3-distributed
Section: python
Priority: optional
Homepage: https://github.com/base50/base50
Description: decimal numbers to base-50 codes and back, for Python 3
 base50 turns a decimal number into a code of eight base-50 symbols (the
 digits, the capital letters and fourteen punctuation marks) and a code back
 into its number, exact to the bit. This package is its Python module, for
 scalars, lists, numpy arrays and pandas Series; columns convert in C++.
CONTROL

deb=$out/python3-base50_${version}_$arch.deb
dpkg-deb --build --root-owner-group "$root" "$deb" >/dev/null
echo "$deb"
