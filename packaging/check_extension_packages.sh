#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs libsqlite3-mod-base50 and postgresql-15-base50 on a clean Debian 12 system (the
# package stage's, kept in build/), where sqlite3 loads the SQLite extension and a
# PostgreSQL cluster started there takes CREATE EXTENSION base50. Needs root (or sudo).
#   packaging/check_extension_packages.sh BUILD_DIR SQLITE_DEB POSTGRESQL_DEB
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1") sqlite_deb=$2 postgresql_deb=$3
fail() { echo "extension packages: $*" >&2; exit 1; }

source scripts/clean_debian.sh
mkdir -p build
root=$build/clean-debian
enter_clean_debian "$(clean_debian_tarball "$(realpath build)")" "$root"
trap 'leave_clean_debian "$root"' EXIT
"${as_root[@]}" cp "$sqlite_deb" "$root/tmp/libsqlite3-mod-base50.deb"
"${as_root[@]}" cp "$postgresql_deb" "$root/tmp/postgresql-base50.deb"
"${as_root[@]}" cp postgresql/tests/temp_server.sh "$root/tmp/temp_server.sh"
in_clean_debian apt-get update -qq
# sqlite3 to try the module in; the PostgreSQL package brings its server.
in_clean_debian env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  /tmp/libsqlite3-mod-base50.deb /tmp/postgresql-base50.deb sqlite3 >/dev/null

module=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/sqlite3/base50
got=$(in_clean_debian sqlite3 :memory: ".load $module" "SELECT base50_encode(885), base50_decode('000J@WZœ');")
[ "$got" = "000000HZ|123456789" ] || fail "sqlite3 gave '$got'"
echo "clean system: sqlite3 .load $module, then base50_encode(885), base50_decode('000J@WZœ') -> $got"
status=0
got=$(in_clean_debian sqlite3 :memory: ".load $module" "SELECT base50_encode('12a');" 2>&1) || status=$?
[[ $status -ne 0 && $got == *"not a decimal number: '12a'"* ]] || fail "sqlite3 on '12a' gave '$got' (status $status)"
echo "clean system: sqlite3 refuses base50_encode('12a'): $got"

# A cluster of the check's own, run by the postgres user the server package made.
bindir=$(in_clean_debian /usr/lib/postgresql/15/bin/pg_config --bindir)
as_postgres=(setpriv --reuid=postgres --regid=postgres --init-groups)
in_clean_debian install -d -o postgres -g postgres -m 0700 /tmp/cluster
in_clean_debian "${as_postgres[@]}" bash /tmp/temp_server.sh start /tmp/cluster "$bindir"
trap 'in_clean_debian "${as_postgres[@]}" bash /tmp/temp_server.sh stop /tmp/cluster "$bindir"; leave_clean_debian "$root"' EXIT
got=$(in_clean_debian "${as_postgres[@]}" "$bindir/psql" -X -q -h /tmp/cluster -d postgres -At -v ON_ERROR_STOP=1 \
  -c "CREATE EXTENSION base50" -c "SELECT base50_encode(885), base50_decode('000J@WZœ')")
[ "$got" = "000000HZ|123456789" ] || fail "PostgreSQL gave '$got'"
echo "clean system: CREATE EXTENSION base50, then base50_encode(885), base50_decode('000J@WZœ') -> $got"
