#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the PostgreSQL extension built in BUILD_DIR (by cmake --build, into
# BUILD_DIR/postgresql/stage) on a server this test starts and stops itself: PGXS's installcheck
# runs the pg_regress suite (postgresql/sql, postgresql/expected), then results and messages are
# compared with base50-cli's (BUILD_DIR/cli/base50-cli).
#   postgresql/tests/regress.sh [BUILD_DIR]
# The server is private_server.sh's: nothing is written into the machine's folders and no
# cluster of the machine is touched.
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD/postgresql
build=$(realpath "${1:-build-sql}")
pg_config=${PG_CONFIG:-/usr/lib/postgresql/15/bin/pg_config}
bindir=$("$pg_config" --bindir)
cli=$build/cli/base50-cli
fail() { echo "postgresql test: $*" >&2; exit 1; }

read -r folder PGUSER < <(postgresql/tests/private_server.sh start "$build")
[ -n "$folder" ] || fail "the server did not start"
trap 'postgresql/tests/private_server.sh stop "$folder"' EXIT
export PGHOST=$folder PGUSER PGDATABASE=postgres
echo "server: $("$bindir/postgres" --version), data and socket in $folder"

# pg_regress, as PGXS runs it; its results and diffs go to the build folder.
pgxs=$build/postgresql/pgxs
if ! make -s -C "$pgxs" -f "$source/Makefile" PG_CONFIG="$pg_config" installcheck; then
  cat "$pgxs/regression.diffs" >&2 || true
  fail "pg_regress found differences"
fi

# Results and messages as base50-cli gives them: each refused item's message in SQL is the one
# base50-cli prints for it, and a sample's codes are base50-cli's codes.
psql() { "$bindir/psql" -X -q -v ON_ERROR_STOP=1 "$@"; }
psql -c "CREATE DATABASE oracle"
psql -d oracle <<'SQL'
CREATE EXTENSION base50;
CREATE TABLE items (line serial, item text);
CREATE FUNCTION converted(verb text, item text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  RETURN CASE verb WHEN 'encode' THEN base50_encode(item) ELSE base50_decode(item)::text END;
EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
  RETURN SQLERRM;
END $$;
SQL
# base50-cli's line for each item: its result, or its message where it refused the item.
cli_lines() {
  local verb=$1 items=$2
  "$cli" "$verb" <"$items" >"$folder/cli.out" 2>"$folder/cli.err" || true
  awk 'FILENAME == ARGV[1] { line = $3; sub(/:$/, "", line); sub(/^base50-cli: line [0-9]+: /, ""); message[line] = $0; next }
       { print (FNR in message) ? message[FNR] : $0 }' "$folder/cli.err" "$folder/cli.out"
}
compare() {
  local verb=$1 items=$2 expression=$3
  psql -d oracle -c "TRUNCATE items" -c "\\copy items (item) FROM '$items'"
  psql -d oracle -At -c "SELECT $expression FROM items ORDER BY line" >"$folder/sql.out"
  cli_lines "$verb" "$items" | cmp - "$folder/sql.out" || fail "$verb of $items: not base50-cli's results"
}
printf '%s\n' 885 12a '' ' 49 ' -1 39062500000000 99999999999999999999 1.5 'x😀' >"$folder/numbers.txt"
printf '%s\n' 000000HZ hz '' ' HZ ' 100000000 'Z!@#œ-$%_()«&{}' '12 3' >"$folder/codes.txt"
compare encode "$folder/numbers.txt" "converted('encode', item)"
compare decode "$folder/codes.txt" "converted('decode', item)"
# A sample of values below 50^8, through base50_encode(bigint).
shuf -i 0-39062499999999 -n 100000 --random-source=<(yes) >"$folder/sample.txt"
compare encode "$folder/sample.txt" "base50_encode(item::bigint)"
echo "oracle: refused items' messages and the codes of $(wc -l <"$folder/sample.txt") numbers are base50-cli's"
