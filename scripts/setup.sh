#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages a command needs; quick when all are there.
#   scripts/setup.sh run    building base50 and opening its window
#   scripts/setup.sh test   that, and everything the tests need
# scripts/programs.txt lists the programs these packages must give.
set -euo pipefail

# The window draws in Liberation Sans; its icon is drawn from SVG (rsvg-convert) when it is built.
packages=(build-essential cmake pkg-config qt6-base-dev libxcb1-dev fonts-liberation2 librsvg2-bin)
if [ "${1:-test}" = test ]; then
  packages+=(
    git libgtest-dev libbenchmark-dev python3 clang-format
    ccache                                                           # every compile, cached
    clang libclang-rt-dev                                            # fuzzing
    xvfb xauth xdotool xclip x11-utils imagemagick openbox wmctrl    # the window end to end
    strace                                                           # what the window opens at start
    g++-aarch64-linux-gnu g++-i686-linux-gnu g++-s390x-linux-gnu qemu-user  # other machines
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine icoutils wixl msitools  # Windows
    lintian appstream desktop-file-utils debootstrap groff-base             # the packages
    dpkg-dev debhelper dh-python pybind11-dev python3-pybind11 postgresql-server-dev-all autopkgtest  # dpkg-buildpackage
    abigail-tools                                                    # the stored ABI
    emscripten chromium                                              # the page and the npm package
    sqlite3 libsqlite3-dev postgresql-15 postgresql-server-dev-15     # the SQL extensions
    python3-psycopg2                                                 # a client of the PostgreSQL type
    python3-dev python3-pybind11 python3-setuptools python3-build python3-venv  # the Python package
    python3-numpy python3-pandas python3-pytest python3-dask python3-distributed mypy
    libreoffice-calc-nogui python3-uno libreoffice-dev                # the Calc add-in
    mono-mcs mono-devel nuget                                         # the C# binding and its NuGet package
    rustc cargo rust-clippy                                          # the Rust crate
    default-jdk-headless libjna-java junit5 javahelper maven-repo-helper  # base50 for Java
    libreoffice-l10n-sv                                              # the Calc add-in in Swedish
    golang-go                                                        # the Go package
  )
  # The page's tests need Node.js 18 or later with npm. A Node.js installed from elsewhere is
  # kept: Debian's npm depends on Debian's nodejs and would replace it.
  if ! command -v node >/dev/null; then
    packages+=(nodejs npm)
  else
    node_major=$(node -p 'process.versions.node.split(".")[0]')
    if [ "$node_major" -lt 18 ]; then
      echo "setup: $(command -v node) is Node.js $(node --version); the tests need 18 or later:" \
        "remove it (Debian 12's nodejs is 18) or put a newer one first on the PATH" >&2
      exit 1
    fi
    if ! command -v npm >/dev/null; then
      if dpkg-query -W -f='${Version}' nodejs 2>/dev/null | grep -q '+dfsg'; then
        packages+=(npm)  # Debian's own nodejs: its npm goes with it
      else
        echo "setup: $(command -v node) (Node.js $(node --version)) has no npm: install the npm" \
          "that goes with it, or remove it so that Debian's nodejs and npm are installed" >&2
        exit 1
      fi
    fi
  fi
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
