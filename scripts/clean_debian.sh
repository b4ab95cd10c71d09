# SPDX-License-Identifier: MIT
# Sourced by the checks that need a clean Debian 12: a minimal system made once with debootstrap
# and kept as a tarball, unpacked afresh for each check, so that no check sees what another
# installed. Needs root (or sudo).

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# Prints the tarball of a clean Debian 12 kept in the folder given, making it the first time.
# Its sources are those of a fresh install: the release, its updates and its security updates.
clean_debian_tarball() {
  local tarball=$1/clean-debian-12.tar
  if [ ! -f "$tarball" ]; then
    local root=$1/clean-debian-12.tmp
    "${as_root[@]}" rm -rf --one-file-system "$root"
    "${as_root[@]}" debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
    "${as_root[@]}" tee "$root/etc/apt/sources.list" >/dev/null <<'SOURCES'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
    "${as_root[@]}" tar -C "$root" -cf "$tarball.tmp" .
    "${as_root[@]}" rm -rf --one-file-system "$root"
    "${as_root[@]}" mv "$tarball.tmp" "$tarball"
  fi
  echo "$tarball"
}

# Unpacks the clean system into ROOT and readies it for `in_clean_debian`: the host's name
# servers, no services started by packages, /proc, /dev/pts, and the host's apt archive cache, so that a
# package the host already downloaded is not downloaded again. `leave_clean_debian` undoes it.
enter_clean_debian() {
  local tarball=$1 root=$2
  leave_clean_debian "$root"
  "${as_root[@]}" rm -rf --one-file-system "$root" "$root.apt-cache"
  "${as_root[@]}" mkdir -p "$root"
  "${as_root[@]}" tar -C "$root" -xpf "$tarball"
  "${as_root[@]}" cp /etc/resolv.conf "$root/etc/resolv.conf"
  printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$root/usr/sbin/policy-rc.d" >/dev/null
  "${as_root[@]}" chmod +x "$root/usr/sbin/policy-rc.d"
  "${as_root[@]}" mount -t proc proc "$root/proc"
  "${as_root[@]}" mount --bind /dev/pts "$root/dev/pts"
  # The host's packages are read through an overlay, so that the clean system's apt writes and
  # locks a cache of its own and another clean system may install at the same time; where no
  # overlay can be mounted, the host's cache itself is shared.
  "${as_root[@]}" mkdir -p /var/cache/apt/archives/partial "$root.apt-cache/upper" "$root.apt-cache/work"
  "${as_root[@]}" mount -t overlay overlay \
    -o "lowerdir=/var/cache/apt/archives,upperdir=$root.apt-cache/upper,workdir=$root.apt-cache/work" \
    "$root/var/cache/apt/archives" 2>/dev/null ||
    "${as_root[@]}" mount --bind /var/cache/apt/archives "$root/var/cache/apt/archives"
  clean_debian_root=$root
}

leave_clean_debian() {
  local root=$1 mountpoint
  for mountpoint in "$root/var/cache/apt/archives" "$root/dev/pts" "$root/proc"; do
    if mountpoint -q "$mountpoint" 2>/dev/null; then
      "${as_root[@]}" umount "$mountpoint" || "${as_root[@]}" umount -l "$mountpoint"
    fi
  done
}

# Runs a command in the clean system entered last, with a plain environment.
in_clean_debian() {
  "${as_root[@]}" chroot "$clean_debian_root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 "$@"
}
