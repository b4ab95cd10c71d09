#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A PostgreSQL server with the extension built in BUILD_DIR installed, for a test or benchmark:
#   private_server.sh start BUILD_DIR   prints the server's folder (PGHOST) and user (PGUSER)
#   private_server.sh stop FOLDER       stops it and removes the folder
# The server runs from a private copy of the installation in the folder (its programs copied,
# since the server finds its libraries and shared files relative to its own program; those files
# linked; the extension's files added), so nothing is written into the machine's folders and no
# cluster of the machine is touched. It listens on a Unix socket in the folder only. As root it
# runs as nobody.
set -euo pipefail
source=$(realpath "$(dirname "$0")/..")

# Runs temp_server.sh in the folder as the server's user, with the programs of the copy.
server() {
  local action=$1 folder=$2 as_server=()
  [ "$(id -u)" -ne 0 ] || as_server=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  (cd "$folder" && "${as_server[@]}" "$folder/temp_server.sh" "$action" "$folder" "$(cat "$folder/bindir")")
}

start() {
  local build folder installation pg_config bindir libdir sharedir
  build=$(realpath "$1")
  # The PostgreSQL the extension was built for: the pg_config the build took.
  pg_config=$(cat "$build/postgresql/pg_config.txt")
  bindir=$("$pg_config" --bindir)
  libdir=$("$pg_config" --pkglibdir)
  sharedir=$("$pg_config" --sharedir)
  folder=$(mktemp -d "${TMPDIR:-/tmp}/base50-pg.XXXXXX")
  installation=$folder/installation
  echo "$installation$bindir" >"$folder/bindir"
  mkdir -p "$installation$bindir" "$installation$libdir" "$installation$sharedir"
  cp "$bindir/postgres" "$bindir/initdb" "$bindir/pg_ctl" "$installation$bindir/"
  # Folders made afresh and files linked, so that adding a file never writes through a link.
  cp -R --symbolic-link "$libdir/." "$installation$libdir/"
  cp -R --symbolic-link "$sharedir/." "$installation$sharedir/"
  rm -f "$installation$libdir"/base50.* "$installation$sharedir"/extension/base50[.-]*
  cp -R --remove-destination "$build/postgresql/stage/." "$installation/"
  cp "$source/tests/temp_server.sh" "$folder/"
  # The server writes its data, log and socket into the folder; the rest it only reads.
  [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$folder"
  if ! server start "$folder" >&2; then
    cat "$folder/server.log" >&2 2>/dev/null || true
    stop "$folder"
    return 1
  fi
  echo "$folder $([ "$(id -u)" -eq 0 ] && echo nobody || id -un)"
}

stop() {
  local folder=$1
  [ ! -f "$folder/data/postmaster.pid" ] || server stop "$folder"
  rm -rf --one-file-system "$folder"
}

case ${1:-} in
start | stop) "$@" ;;
*)
  echo "usage: $0 start BUILD_DIR | stop FOLDER" >&2
  exit 2
  ;;
esac
