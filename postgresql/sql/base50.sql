-- The extension's functions: conversions both ways, refusals with their SQLSTATE, NULL, the
-- functions' markings, and their use where PostgreSQL wants immutable functions.
CREATE EXTENSION base50;

-- Numbers to codes, and back.
SELECT n, base50_encode(n) AS code, base50_decode(base50_encode(n)) = n AS round_trip
FROM (VALUES (0::bigint), (49), (50), (885), (123456789), (2500000000000), (39062499999999)) AS t (n);

-- A smallint, an integer, a bigint, a numeric and a text each have their function; a whole
-- numeric converts whatever its scale.
SELECT base50_encode(885::smallint), base50_encode(32767::smallint), base50_encode(885::integer),
       base50_encode(2147483647::integer), base50_encode(885::bigint), base50_encode('885'::text);
SELECT base50_encode(885::numeric), base50_encode(885.000), base50_encode(39062499999999::numeric),
       base50_encode(0.0);
SELECT n, base50_encode(n) FROM (VALUES (0::smallint), (49::smallint), (32767::smallint)) AS t (n);

-- Decimal text to codes: digits, blanks around allowed.
SELECT number, base50_encode(number) FROM (VALUES ('885'), (' 123456789 '), (E'\t49'), ('0000000000000000000000885')) AS t (number);

-- Codes of any length to numbers, and which texts are codes.
SELECT code, base50_is_code(code), CASE WHEN base50_is_code(code) THEN base50_decode(code) END AS number
FROM (VALUES ('000000HZ'), ('HZ'), ('  HZ  '), ('000J@WZœ'), ('}}}}}}}}'), ('0000000000HZ'),
             ('hz'), ('H Z'), (''), ('100000000'), ('€')) AS t (code);

-- A refused value is an error with base50-cli's message.
SELECT base50_encode('12a');
SELECT base50_encode(39062500000000);
SELECT base50_encode(-1);
SELECT base50_decode('000000hz');
SELECT base50_decode('100000000');

-- Each refusal's SQLSTATE: 22P02 for text that is no number or code, 22003 for a value out of range.
CREATE FUNCTION refusal(query text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE query;
  RETURN 'no error';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE || ' ' || SQLERRM;
END $$;
SELECT query, refusal(query) FROM (VALUES
  ('SELECT base50_encode(''12a'')'),
  ('SELECT base50_encode('''')'),
  ('SELECT base50_encode(''1.5'')'),
  ('SELECT base50_encode(-5)'),
  ('SELECT base50_encode(-5::bigint)'),
  ('SELECT base50_encode(-5::smallint)'),
  ('SELECT base50_encode(1.5)'),
  ('SELECT base50_encode(-1::numeric)'),
  ('SELECT base50_encode(''NaN''::numeric)'),
  ('SELECT base50_encode(''Infinity''::numeric)'),
  ('SELECT base50_encode(39062500000000::numeric)'),
  ('SELECT base50_encode(99999999999999999999)'),
  ('SELECT base50_encode(''39062500000000'')'),
  ('SELECT base50_encode(39062500000000)'),
  ('SELECT base50_encode(9223372036854775807)'),
  ('SELECT base50_encode(repeat(''9'', 400))'),
  ('SELECT base50_encode(''x'' || repeat(''9'', 60))'),
  ('SELECT base50_decode(''hz'')'),
  ('SELECT base50_decode('''')'),
  ('SELECT base50_decode(''100000000'')'),
  ('SELECT base50_decode(repeat(''Z'', 30))')) AS t (query);

-- NULL gives NULL.
SELECT base50_encode(NULL::bigint) IS NULL, base50_encode(NULL::text) IS NULL,
       base50_decode(NULL) IS NULL, base50_is_code(NULL) IS NULL;

-- Immutable, strict, parallel safe, and described.
SELECT p.oid::regprocedure AS function, p.prorettype::regtype AS returns, p.provolatile, p.proisstrict,
       p.proparallel, obj_description(p.oid, 'pg_proc')
FROM pg_proc AS p JOIN pg_depend AS d ON d.objid = p.oid AND d.classid = 'pg_proc'::regclass
JOIN pg_extension AS e ON d.refobjid = e.oid AND e.extname = 'base50'
ORDER BY 1::text;

-- No new type: the number is stored, the code is shown; a generated column, an index on an
-- expression and a CHECK take the functions.
CREATE TABLE items (
  number bigint,
  code text GENERATED ALWAYS AS (base50_encode(number)) STORED,
  shown text CHECK (base50_is_code(shown)));
CREATE INDEX items_by_code ON items (base50_encode(number));
CREATE VIEW items_decoded AS SELECT number, base50_decode(shown) AS shown_number FROM items;
INSERT INTO items (number, shown) SELECT n, base50_encode(n) FROM generate_series(0, 9999) AS n;
SELECT * FROM items_decoded WHERE number <> shown_number;
INSERT INTO items (number, shown) VALUES (1, 'hz');
INSERT INTO items (number) VALUES (39062500000000);
ANALYZE items;
SET enable_seqscan = off;
EXPLAIN (COSTS OFF) SELECT number FROM items WHERE base50_encode(number) = '000000HZ';
SELECT number, code FROM items WHERE base50_encode(number) = '000000HZ';
RESET enable_seqscan;
DROP TABLE items CASCADE;
