-- The extension is trusted: a role that is not a superuser installs it in a database it owns
-- and calls every function with hostile input, which each refuses or converts, never more.
SELECT current_user AS superuser \gset
CREATE ROLE regress_base50_user LOGIN NOSUPERUSER;
CREATE DATABASE base50_trusted OWNER regress_base50_user ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C'
  TEMPLATE template0;
-- As the role itself: a session whose user it is, however the server authenticates logins.
\c base50_trusted
SET SESSION AUTHORIZATION regress_base50_user;
SELECT rolsuper FROM pg_roles WHERE rolname = current_user;
CREATE EXTENSION base50;
-- The extension is the role's, but its script ran as the bootstrap superuser, who owns every
-- object it made: the role may drop the extension, not alter or comment on its objects.
SELECT e.extowner = current_user::regrole AS extension_owned_by_role,
       count(*) FILTER (WHERE t.typowner = 10) AS types_of_bootstrap_superuser,
       count(*) FILTER (WHERE p.proowner = 10) AS functions_of_bootstrap_superuser,
       count(*) FILTER (WHERE t.typowner <> 10 OR p.proowner <> 10) AS of_another
FROM pg_extension AS e JOIN pg_depend AS d ON d.refclassid = 'pg_extension'::regclass AND d.refobjid = e.oid
LEFT JOIN pg_type AS t ON d.classid = 'pg_type'::regclass AND t.oid = d.objid
LEFT JOIN pg_proc AS p ON d.classid = 'pg_proc'::regclass AND p.oid = d.objid
WHERE e.extname = 'base50' AND d.deptype = 'e' GROUP BY e.extowner;
COMMENT ON TYPE base50 IS 'mine';
-- The column type, whose comparisons are leakproof though the role could not mark them so.
CREATE TABLE t (id base50 PRIMARY KEY);
INSERT INTO t VALUES ('HZ');
SELECT id, id::bigint, pg_column_size(id) FROM t;
SELECT count(*) FILTER (WHERE proleakproof) AS leakproof FROM pg_proc WHERE 'base50'::regtype = ANY (proargtypes);

CREATE FUNCTION outcome(query text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  answer text;
BEGIN
  EXECUTE query INTO answer;
  RETURN 'gives ' || answer;
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE || ' ' || SQLERRM;
END $$;

-- Text of 1 MB to 100 MB: converted, or refused with a quote of 40 characters.
SELECT base50_decode(repeat('0', 50000000) || 'HZ'), base50_encode(repeat('0', 50000000) || '885'),
       base50_is_code(repeat('}', 50000000)), base50_is_code(repeat('h', 50000000));
SELECT query, outcome(query) FROM (VALUES
  ('SELECT base50_encode(repeat(''7'', 1000000))'),
  ('SELECT base50_decode(repeat(''h'', 1000000))'),
  ('SELECT base50_encode(repeat(''7'', 100000000))'),
  ('SELECT base50_decode(repeat(''Z'', 100000000))'),
  ('SELECT base50_encode(repeat(''1'', 131072)::numeric)'),
  -- Bytes that are not UTF-8, which SQL_ASCII lets text hold.
  ('SELECT base50_decode(E''\xFF\xFE\x80'')'),
  ('SELECT base50_encode(E''\xC0\xB8\xC0\xB5'')'),
  ('SELECT base50_decode(E''HZ\xC5'')'),
  ('SELECT base50_is_code(E''\xC5\x93\xC5'')'),
  -- NUL bytes: PostgreSQL's text holds none, so its casts refuse them before any function runs.
  ('SELECT base50_decode(convert_from(''\x48005a''::bytea, ''SQL_ASCII''))'),
  ('SELECT base50_is_code(convert_from(''\x48005a''::bytea, ''UTF8''))'),
  ('SELECT base50_encode(encode(''\x38380035''::bytea, ''escape''))'),
  ('SELECT ''hz''::base50::text'),
  ('SELECT ''100000000''::base50::text'),
  ('SELECT repeat(''Z'', 100000000)::base50::text'),
  ('SELECT E''HZ\xC5''::base50::text')) AS t (query);

\c contrib_regression :"superuser"
DROP DATABASE base50_trusted;
DROP ROLE regress_base50_user;
