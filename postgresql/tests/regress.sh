#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the PostgreSQL extension built in BUILD_DIR (by cmake --build, into
# BUILD_DIR/postgresql/stage) on a server this test starts and stops itself: PGXS's installcheck
# runs the pg_regress suite (postgresql/sql, postgresql/expected), then results and messages are
# compared with base50-cli's (BUILD_DIR/cli/base50-cli); the column type goes through pg_dump and
# pg_restore and a client, psycopg2.
#   postgresql/tests/regress.sh [BUILD_DIR]
# The server is private_server.sh's: nothing is written into the machine's folders and no
# cluster of the machine is touched.
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD/postgresql
build=$(realpath "${1:-build}")
# The pg_config the build took (postgresql/CMakeLists.txt), for the server and for pg_regress.
pg_config=$(cat "$build/postgresql/pg_config.txt")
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

# The format's conformance cases of the exact rules in UTF-8, those whose text holds no NUL
# (which PostgreSQL's text cannot hold): each result, or each refusal's message.
/usr/bin/python3 - "$source/../conversion/tests/conformance.jsonl" >"$folder/conformance.tsv" <<'PY'
import json, sys
def copy_text(text):  # COPY's text format
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")
for line in open(sys.argv[1], encoding="utf-8"):
    case = json.loads(line)
    item = case["input"]
    text = "".join(piece * count for piece, count in item) if isinstance(item, list) else str(item)
    if (case["rules"], case["encoding"]) == ("exact", "utf-8") and "\0" not in text:
        expected = case.get("result", case.get("message"))
        print("\t".join([case["direction"], copy_text(text), str(isinstance(item, int)), copy_text(expected)]))
PY
psql -d oracle <<SQL
CREATE TABLE cases (line serial, direction text, item text, is_value boolean, expected text);
\\copy cases (direction, item, is_value, expected) FROM '$folder/conformance.tsv'
CREATE FUNCTION outcome(direction text, item text, is_value boolean) RETURNS text LANGUAGE plpgsql AS \$\$
BEGIN
  RETURN CASE WHEN is_value THEN base50_encode(item::bigint) ELSE converted(direction, item) END;
EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
  RETURN SQLERRM;
END \$\$;
-- The same cases through the column type: a code by its input, a value by the cast from bigint.
CREATE FUNCTION typed_outcome(direction text, item text, is_value boolean) RETURNS text LANGUAGE plpgsql AS \$\$
BEGIN
  RETURN CASE WHEN is_value THEN item::bigint::base50::text
              WHEN direction = 'decode' THEN item::base50::bigint::text END;
EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
  RETURN SQLERRM;
END \$\$;
SQL
psql -d oracle -At -c "SELECT line, left(item, 30), outcome(direction, item, is_value), expected FROM cases
                       WHERE outcome(direction, item, is_value) IS DISTINCT FROM expected
                       UNION ALL
                       SELECT line, left(item, 30), typed_outcome(direction, item, is_value) || ' (base50)', expected
                       FROM cases WHERE (is_value OR direction = 'decode')
                       AND typed_outcome(direction, item, is_value) IS DISTINCT FROM expected" >"$folder/conformance.out"
[ ! -s "$folder/conformance.out" ] || { cat "$folder/conformance.out" >&2; fail "conformance cases differ"; }
typed_cases=$(psql -d oracle -At -c "SELECT count(*) FROM cases WHERE is_value OR direction = 'decode'")
echo "conformance: $(wc -l <"$folder/conformance.tsv") cases give their results and messages, $typed_cases of them through ::base50 too"

# A table with the column type through pg_dump and pg_restore: the same rows, key and index.
psql -c "CREATE DATABASE dumped" -c "CREATE DATABASE restored"
psql -d dumped <<'SQL'
CREATE EXTENSION base50;
CREATE TABLE codes (id base50 PRIMARY KEY, note text);
CREATE INDEX codes_by_hash ON codes USING hash (id);
INSERT INTO codes SELECT (n * 390625)::base50, 'row ' || n FROM generate_series(0::bigint, 99999) AS n;
INSERT INTO codes VALUES ('}}}}}}}}', 'largest'), ('000J@WZœ', 'œ'), ('000000A«', '«');
SQL
"$bindir/pg_dump" -Fc -f "$folder/dumped.dump" dumped
"$bindir/pg_restore" --exit-on-error -d restored "$folder/dumped.dump"
table_of() { psql -d "$1" -At -c "SELECT id, id::bigint AS number, note FROM codes ORDER BY id" -c "\\d codes"; }
table_of dumped >"$folder/dumped.out"
table_of restored >"$folder/restored.out"
[ "$(wc -l <"$folder/dumped.out")" -gt 100003 ] || fail "the dumped table is not as made"
cmp "$folder/dumped.out" "$folder/restored.out" || fail "pg_restore did not give the dumped table"
echo "dump: a table of $(psql -d restored -At -c "SELECT count(*) FROM codes") base50 keys through pg_dump and pg_restore"

# A client: psycopg2 writes and reads the column.
PGDATABASE=oracle /usr/bin/python3 "$source/tests/client.py"

# Under load: 16 sessions through pgbench, each checking codes against base50-cli's, and a
# parallel query over three million rows whose codes are base50-cli's; no error, no crash.
shuf -i 0-39062499999999 -n 10000 --random-source=<(yes) >"$folder/load.txt"
"$cli" encode <"$folder/load.txt" | paste "$folder/load.txt" - >"$folder/load.tsv"
psql -d oracle -c "CREATE TABLE expected (id serial PRIMARY KEY, n bigint, code text)" \
  -c "\\copy expected (n, code) FROM '$folder/load.tsv'"
cat >"$folder/load.sql" <<'SQL'
\set id random(1, 10000)
SELECT 1 / (base50_encode(n) = code AND base50_encode(n::text) = code AND base50_decode(code) = n
            AND base50_is_code(code) AND NOT base50_is_code(code || 'h'))::int FROM expected WHERE id = :id;
SQL
"$bindir/pgbench" -n -c 16 -j 4 -t 400 -f "$folder/load.sql" oracle >"$folder/pgbench.out" 2>&1 ||
  { cat "$folder/pgbench.out" >&2; fail "pgbench failed"; }
grep -q "number of failed transactions: 0 " "$folder/pgbench.out" || { cat "$folder/pgbench.out" >&2; fail "pgbench: failed transactions"; }
seq 0 13 38999999 >"$folder/many.txt"
"$cli" encode <"$folder/many.txt" >"$folder/many.cli"
psql -d oracle <<SQL >"$folder/parallel.log"
CREATE TABLE many (n bigint);
\\copy many FROM '$folder/many.txt'
ANALYZE many;
SET max_parallel_workers_per_gather = 4;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
\\o $folder/many.plan
EXPLAIN SELECT n, base50_encode(n) FROM many ORDER BY n;
\\o
\\copy (SELECT base50_encode(n) FROM many ORDER BY n) TO '$folder/many.sql'
SQL
grep -q "Workers Planned" "$folder/many.plan" || { cat "$folder/many.plan" >&2; fail "the query ran in no workers"; }
cmp "$folder/many.cli" "$folder/many.sql" || fail "the parallel query's codes are not base50-cli's"
! grep -E "PANIC|terminated by signal|was terminated" "$folder/server.log" || fail "the server log shows a crash"
echo "load: 16 sessions of pgbench, and a parallel query over $(wc -l <"$folder/many.txt") rows, give base50-cli's codes"
