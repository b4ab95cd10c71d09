#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages a command needs; quick when all are there.
#   scripts/setup.sh run    building base50 and opening its window
#   scripts/setup.sh test   that, and everything the tests need
set -euo pipefail

# The window draws in Liberation Sans and loads its icon from SVG.
packages=(build-essential cmake pkg-config qt6-base-dev libxcb1-dev fonts-liberation2 libqt6svg6)
if [ "${1:-test}" = test ]; then
  packages+=(
    libgtest-dev libbenchmark-dev python3 clang-format
    clang libclang-rt-dev                                            # fuzzing
    xvfb xauth xdotool xclip x11-utils imagemagick openbox wmctrl    # the window end to end
    g++-aarch64-linux-gnu g++-i686-linux-gnu g++-s390x-linux-gnu qemu-user  # other machines
    g++-mingw-w64-x86-64-posix wine wine64 fonts-wine librsvg2-bin icoutils wixl msitools  # Windows
    lintian appstream desktop-file-utils debootstrap groff-base             # the package
    emscripten chromium        # the page and the npm package (Node.js and npm come with the machine)
  )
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
