#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A PostgreSQL server of a test's own, run by the user who runs this (never root: the server
# refuses it): its data, log and socket in one folder, reached by that Unix socket only.
#   temp_server.sh start FOLDER BINDIR   initdb FOLDER/data (UTF-8, locale C), then start
#   temp_server.sh stop FOLDER BINDIR    a fast shutdown
# Clients then connect with PGHOST=FOLDER and PGUSER set to the user who started it.
set -euo pipefail
action=$1 folder=$2 bindir=$3

case $action in
start)
  "$bindir/initdb" -D "$folder/data" -E UTF8 --locale=C --auth=trust --no-sync >"$folder/initdb.log"
  # No TCP at all; the socket in the test's folder, which only its owner can enter.
  cat >>"$folder/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$folder'
fsync = off
CONF
  "$bindir/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w start >/dev/null
  ;;
stop)
  "$bindir/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null
  ;;
*)
  echo "usage: $0 start|stop FOLDER BINDIR" >&2
  exit 2
  ;;
esac
