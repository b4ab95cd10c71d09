# SPDX-License-Identifier: MIT
# Sourced by sqlite/package.sh and postgresql/package.sh: a Debian package made with dpkg-deb
# from a staging folder that holds its files as they install, then checked with lintian.

# The project's version, as CMake read it into the build folder given.
project_version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"; }

# The Depends entries that dpkg-shlibdeps finds for the modules (*.so) in STAGE.
shared_library_depends() {
  local stage=$1 scratch depends
  scratch=$(mktemp -d)
  mkdir "$scratch/debian"
  printf 'Source: base50\n\nPackage: package\nArchitecture: any\n' >"$scratch/debian/control"
  # dpkg-shlibdeps finds the package's root by its DEBIAN folder.
  depends=$(find "$stage/usr" -name '*.so' -print0 | (cd "$scratch" && xargs -0 dpkg-shlibdeps -O) |
    sed -n 's/^shlibs:Depends=//p')
  rm -rf "$scratch"
  [ -n "$depends" ] || { echo "dpkg-shlibdeps found no dependency in $stage" >&2; return 1; }
  echo "$depends"
}

# Builds STAGE into OUT_FOLDER/PACKAGE_VERSION_ARCH.deb, prints its path, and checks it with
# lintian. STAGE holds the files under usr/; here its modules are stripped as Debian strips them
# and the documentation is added. FIELDS holds the control fields that differ between packages
# (Section, Depends, Description); ${shlibs:Depends} in them stands for what the modules need.
#   build_extension_deb BUILD_DIR STAGE OUT_FOLDER PACKAGE FIELDS
build_extension_deb() {
  local build=$1 stage=$2 out=$3 package=$4 fields=$5 version architecture doc depends deb
  version=$(project_version "$build")
  architecture=$(dpkg --print-architecture)
  doc=$stage/usr/share/doc/$package
  mkdir -p "$doc" "$stage/DEBIAN" "$out"
  cp packaging/copyright "$doc/copyright"
  # One source, one changelog: the project's, compressed reproducibly as Debian wants it.
  sed "s/@PROJECT_VERSION@/$version/g" packaging/changelog.in | gzip -9n >"$doc/changelog.gz"
  find "$stage/usr" -name '*.so' -exec strip --remove-section=.comment --remove-section=.note --strip-unneeded {} +
  find "$stage" -path "$stage/DEBIAN" -prune -o -type d -exec chmod 0755 {} + -o -type f -exec chmod 0644 {} +
  depends=$(shared_library_depends "$stage")
  {
    echo "Package: $package"
    echo "Source: base50"
    echo "Version: $version"
    echo "Architecture: $architecture"
    echo "Maintainer: The base50 authors <base50@users.noreply.github.com>"
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
    echo "Priority: optional"
    echo "Homepage: https://github.com/base50/base50"
    echo "${fields//'${shlibs:Depends}'/$depends}"
  } >"$stage/DEBIAN/control"
  (cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
  deb=$out/${package}_${version}_$architecture.deb
  dpkg-deb --build --root-owner-group "$stage" "$deb" >/dev/null
  lintian --fail-on error,warning --suppress-tags-from-file /dev/null "$deb" >&2
  echo "$deb"
}
