-- The column type base50: input by the rules base50_decode reads, refusals with their SQLSTATE,
-- the range's edges, the casts, comparison by value, indexes, min and max, binary COPY, and the
-- update from each earlier version giving what a fresh install gives; in a database of its own, where the
-- extension is freshly installed.
CREATE DATABASE base50_type ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
\c base50_type
CREATE EXTENSION base50;
CREATE FUNCTION refusal(query text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE query;
  RETURN 'no error';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE || ' ' || SQLERRM;
END $$;

-- Every form of a code is one value, shown as its 8 symbols; 8 bytes.
SELECT code, code::base50, code::base50::bigint AS number, pg_column_size(code::base50) AS bytes
FROM (VALUES ('HZ'), (' 000000HZ '), ('000000HZ'), (E'\tHZ'), ('0000000000HZ'), ('0'), ('00000000'),
             ('}'), ('}}}}}}}}'), ('000J@WZœ'), ('«'), ('Z!@#œ-$%'), ('-1')) AS t (code);

-- Text that is no code (22P02) and a value of 50^8 or more (22003), by the type's input, by the
-- casts from text and from numbers, each with the library's message.
SELECT query, refusal(query) FROM (VALUES
  ('SELECT ''hz''::base50'),
  ('SELECT ''''::base50'),
  ('SELECT ''  ''::base50'),
  ('SELECT ''H Z''::base50'),
  ('SELECT ''HZ;''::base50'),
  ('SELECT ''€''::base50'),
  ('SELECT ''100000000''::base50'),
  ('SELECT repeat(''}'', 9)::base50'),
  ('SELECT repeat(''Z'', 30)::text::base50'),
  ('SELECT (-1)::base50'),
  ('SELECT (-1)::bigint::base50'),
  ('SELECT 39062500000000::base50'),
  ('SELECT 9223372036854775807::base50'),
  ('SELECT (-9223372036854775808)::bigint::base50'),
  ('SELECT (-1)::smallint::base50'),
  ('SELECT 885.5::base50'),
  ('SELECT (-885)::numeric::base50'),
  ('SELECT ''NaN''::numeric::base50'),
  ('SELECT ''Infinity''::numeric::base50'),
  ('SELECT 39062500000000::numeric::base50'),
  ('SELECT 99999999999999999999::base50')) AS t (query);
SELECT '100000000'::base50;

-- The range's edges through every cast, both ways.
SELECT n, n::base50, n::base50::bigint = n AS back, n::base50::text::base50 = n::base50 AS through_text
FROM (VALUES (0::bigint), (1), (49), (50), (39062499999999)) AS t (n);
SELECT 0::integer::base50, 2147483647::integer::base50, 0::smallint::base50, 32767::smallint::base50,
       0::numeric::base50, 885.000::base50, 39062499999999::numeric::base50;
SELECT '}}}}}}}}'::base50::bigint, 'HZ'::base50::text, 'HZ'::text::base50, base50('HZ'::base50::bigint);

-- The casts: from text and every integer type and numeric by assignment, to bigint explicit;
-- none implicit.
SELECT castsource::regtype, casttarget::regtype, castcontext, castmethod, castfunc::regprocedure
FROM pg_cast WHERE 'base50'::regtype IN (castsource, casttarget) ORDER BY 1::text, 2::text;
-- So every call picks the function it picked before, and none takes a base50 for a number or
-- a number for a base50.
SELECT base50_encode(885), base50_encode(885::smallint), base50_encode(885.0), base50_encode('885'),
       base50_decode('HZ'), base50_encode('HZ'::base50::bigint);
SELECT base50_decode('HZ'::base50);
SELECT 'HZ'::base50 = 885;
SELECT coalesce('HZ'::base50, 885);
SELECT 'HZ'::base50 UNION SELECT 885;
-- By assignment a column or a value of text, of any integer type or numeric stores into a base50
-- column (as a driver's parameters arrive), checked as the explicit casts check.
CREATE TABLE typed (id base50);
INSERT INTO typed SELECT code FROM (VALUES ('HZ'::text)) AS t (code);
INSERT INTO typed SELECT n FROM (VALUES (886::bigint)) AS t (n);
INSERT INTO typed VALUES (887), (39062499999999), (888::smallint), (889.00), (0);
UPDATE typed SET id = 890 WHERE id = '0';
SELECT id, id::bigint AS number FROM typed ORDER BY id;
SELECT refusal(query) FROM (VALUES ('INSERT INTO typed VALUES (-1)'), ('INSERT INTO typed VALUES (39062500000000)'),
  ('INSERT INTO typed VALUES (99999999999999999999)'), ('INSERT INTO typed VALUES (885.5)')) AS t (query);
DROP TABLE typed;

-- The functions' markings: comparisons and hashes leakproof, what can raise an error not.
SELECT p.oid::regprocedure AS function, p.prosrc, p.provolatile, p.proisstrict, p.proparallel, p.proleakproof
FROM pg_proc AS p
WHERE 'base50'::regtype = ANY (p.proargtypes) OR p.prorettype = 'base50'::regtype OR p.proname = 'base50_sortsupport'
ORDER BY 1::text;

-- Comparison by value, where text's order differs: ! (symbol 36) sorts after Z (symbol 35), and
-- HZ is 000000HZ.
SELECT code, code::base50 AS value FROM (VALUES ('000000A!'), ('000000A«'), ('000000AZ'), ('HZ'), ('0'),
  ('}}}}}}}}'), ('10'), ('000000I')) AS t (code) ORDER BY value;
SELECT code FROM (VALUES ('000000A!'), ('000000AZ'), ('HZ'), ('000000I')) AS t (code) ORDER BY code COLLATE "C";
SELECT a, b, a = b AS eq, a <> b AS ne, a < b AS lt, a <= b AS le, a > b AS gt, a >= b AS ge
FROM (VALUES ('HZ'::base50, '000000HZ'::base50), ('HZ', 'I0'), ('I0', 'HZ')) AS t (a, b);

-- A unique key: 'HZ' and '000000HZ' are one key.
CREATE TABLE keyed (id base50 PRIMARY KEY);
INSERT INTO keyed VALUES ('HZ');
SELECT refusal('INSERT INTO keyed VALUES (''000000HZ'')');
DROP TABLE keyed;

-- 100,000 rows: index scans for = and BETWEEN by the btree class, and by the hash class for =;
-- merge and hash joins.
CREATE TABLE codes (id base50 PRIMARY KEY, n bigint);
INSERT INTO codes SELECT (n * 390625)::base50, n FROM generate_series(0::bigint, 99999) AS n;
CREATE TABLE hashed (id base50);
INSERT INTO hashed SELECT id FROM codes;
CREATE INDEX hashed_id ON hashed USING hash (id);
ANALYZE codes, hashed;
SET max_parallel_workers_per_gather = 0;
EXPLAIN (COSTS OFF) SELECT n FROM codes WHERE id = '000FAZ!0';
SELECT n FROM codes WHERE id = (12345 * 390625::bigint)::base50;
EXPLAIN (COSTS OFF) SELECT n FROM codes WHERE id BETWEEN '000FAZ!0' AND '000FB000';
SELECT id, n FROM codes WHERE id BETWEEN (12345 * 390625::bigint)::base50 AND (12348 * 390625::bigint)::base50 ORDER BY id;
EXPLAIN (COSTS OFF) SELECT id FROM hashed WHERE id = '000FAZ!0';
SELECT count(*) FROM hashed WHERE id = (12345 * 390625::bigint)::base50;
SET enable_hashjoin = off;
SET enable_nestloop = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM codes JOIN hashed USING (id);
SELECT count(*) FROM codes JOIN hashed USING (id);
RESET enable_hashjoin;
RESET enable_nestloop;
SET enable_mergejoin = off;
EXPLAIN (COSTS OFF) SELECT count(*) FROM codes JOIN hashed USING (id);
SELECT count(*) FROM codes JOIN hashed USING (id);
RESET enable_mergejoin;
-- min and max by value: from the btree index's ends, and from parallel workers' parts combined;
-- NULL for no rows.
EXPLAIN (COSTS OFF) SELECT min(id), max(id) FROM codes;
SELECT min(id), max(id), min(id)::bigint AS least FROM codes;
SELECT min(id), max(id) FROM codes WHERE n > 99999;
SET max_parallel_workers_per_gather = 2;
SET parallel_setup_cost = 0;
SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;
EXPLAIN (COSTS OFF) SELECT min(id), max(id) FROM hashed;
SELECT min(id), max(id) FROM hashed;
RESET parallel_setup_cost;
RESET parallel_tuple_cost;
RESET min_parallel_table_scan_size;
RESET max_parallel_workers_per_gather;

-- Binary COPY: out and in again, and the value as bigint's 8 bytes; a bigint no code has is
-- refused on the way in.
\copy codes TO 'type_codes.bin' (FORMAT binary)
CREATE TABLE copied (id base50, n bigint);
\copy copied FROM 'type_codes.bin' (FORMAT binary)
SELECT count(*), count(*) FILTER (WHERE id::bigint = n * 390625) FROM copied;
CREATE TABLE numbers (id bigint, n bigint);
\copy numbers FROM 'type_codes.bin' (FORMAT binary)
SELECT count(*) FILTER (WHERE id = n * 390625) FROM numbers;
TRUNCATE copied, numbers;
INSERT INTO numbers VALUES (39062500000000, 1);
\copy numbers TO 'type_codes.bin' (FORMAT binary)
\copy copied FROM 'type_codes.bin' (FORMAT binary)
TRUNCATE numbers;
INSERT INTO numbers VALUES (-1, 1);
\copy numbers TO 'type_codes.bin' (FORMAT binary)
\copy copied FROM 'type_codes.bin' (FORMAT binary)
SELECT count(*) FROM copied;
DROP TABLE codes, hashed, copied, numbers;

-- The extension's objects as the catalog holds them, each with its markings: the functions (an
-- aggregate with its state, combining function and sort operator), the type, the operators, the
-- casts, the operator classes (whether each is its type's default) and families. A fresh install
-- runs the base script and every update, so its list is shown whole; a database made at an
-- earlier version and updated must give the same list (a line of this fresh install's that the
-- update lacks, or one the update has that it lacks, shows below).
\set signature 'SELECT pg_describe_object(d.classid, d.objid, 0) || coalesce( \': \' || (SELECT format(\'%s %s %s %s %s leakproof %s %s\', p.prokind, p.prorettype::regtype, p.provolatile, p.proisstrict, p.proparallel, p.proleakproof, p.prosrc) || coalesce((SELECT format(\' (state %s by %s, combined by %s, sort operator %s)\', g.aggtranstype::regtype, g.aggtransfn, g.aggcombinefn, g.aggsortop::regoperator) FROM pg_aggregate AS g WHERE g.aggfnoid = p.oid), \'\') FROM pg_proc AS p WHERE d.classid = \'pg_proc\'::regclass AND p.oid = d.objid), \': \' || (SELECT format(\'%s %s %s %s %s %s\', t.typlen, t.typbyval, t.typalign, t.typstorage, t.typreceive, t.typsend) FROM pg_type AS t WHERE d.classid = \'pg_type\'::regclass AND t.oid = d.objid), \': \' || (SELECT format(\'%s %s %s %s %s %s %s\', o.oprcode, o.oprcom::regoper, o.oprnegate::regoper, o.oprrest, o.oprjoin, o.oprcanhash, o.oprcanmerge) FROM pg_operator AS o WHERE d.classid = \'pg_operator\'::regclass AND o.oid = d.objid), \': \' || (SELECT format(\'%s %s\', c.castcontext, c.castmethod) FROM pg_cast AS c WHERE d.classid = \'pg_cast\'::regclass AND c.oid = d.objid), \': \' || (SELECT format(\'for %s, default %s\', c.opcintype::regtype, c.opcdefault) FROM pg_opclass AS c WHERE d.classid = \'pg_opclass\'::regclass AND c.oid = d.objid), \': \' || (SELECT string_agg(a.amopstrategy || \' \' || a.amopopr::regoperator, \', \' ORDER BY a.amopstrategy) FROM pg_amop AS a WHERE d.classid = \'pg_opfamily\'::regclass AND a.amopfamily = d.objid) || \'; \' || (SELECT string_agg(a.amprocnum || \' \' || a.amproc::regprocedure, \', \' ORDER BY a.amprocnum) FROM pg_amproc AS a WHERE a.amprocfamily = d.objid), \'\') || coalesce(\' -- \' || obj_description(d.objid, d.classid::regclass::name), \'\') AS line FROM pg_depend AS d JOIN pg_extension AS e ON d.refclassid = \'pg_extension\'::regclass AND d.refobjid = e.oid WHERE e.extname = \'base50\' AND d.deptype = \'e\''
\set difference '(SELECT \'fresh only\', line FROM unnest(string_to_array(:\'fresh\', E\'\n\')) AS line EXCEPT SELECT \'fresh only\', line FROM (:signature) AS s) UNION ALL (SELECT \'update only\', line FROM (:signature) AS s EXCEPT SELECT \'update only\', line FROM unnest(string_to_array(:\'fresh\', E\'\n\')) AS line)'
SELECT line FROM (:signature) AS s ORDER BY line;
SELECT string_agg(line, E'\n' ORDER BY line) AS fresh FROM (:signature) AS s \gset
SELECT extversion FROM pg_extension WHERE extname = 'base50';
CREATE DATABASE base50_update ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
\c base50_update
CREATE EXTENSION base50 VERSION '1.0';
ALTER EXTENSION base50 UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'base50';
:difference;
DROP EXTENSION base50;
CREATE EXTENSION base50 VERSION '1.1';
SELECT '885'::base50;
ALTER EXTENSION base50 UPDATE;
SELECT extversion, '885'::base50 FROM pg_extension WHERE extname = 'base50';
:difference;
DROP EXTENSION base50;
-- A table made at 1.2 gains min and max, and a view that casts numbers keeps working while the
-- update remakes the casts.
CREATE EXTENSION base50 VERSION '1.2';
CREATE TABLE kept (id base50);
INSERT INTO kept VALUES ('HZ'), ('}}}}}}}}'), ('0');
CREATE VIEW kept_numbers AS SELECT n::base50 AS id, m::base50 AS small FROM (VALUES (885::bigint, 49)) AS t (n, m);
SELECT min(id) FROM kept;
INSERT INTO kept VALUES (885);
ALTER EXTENSION base50 UPDATE;
SELECT extversion, min(id), max(id) FROM pg_extension, kept WHERE extname = 'base50' GROUP BY extversion;
SELECT * FROM kept_numbers;
INSERT INTO kept VALUES (885);
:difference;
\c contrib_regression
DROP DATABASE base50_update;
DROP DATABASE base50_type;
