-- The functions in a database whose encoding is not UTF-8: the code's symbols œ and « are
-- converted on the way in and out; an encoding that lacks them gives PostgreSQL's error.
CREATE DATABASE base50_win1252 ENCODING 'WIN1252' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
CREATE DATABASE base50_latin1 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
\c base50_win1252
SET client_encoding = 'UTF8';
CREATE EXTENSION base50;
SELECT base50_encode(123456789), base50_encode(1996), base50_decode('000J@WZœ'), base50_decode('«'),
       base50_is_code('«œ'), length(base50_encode(123456789));
SELECT base50_decode('œh');
\c base50_latin1
SET client_encoding = 'UTF8';
CREATE EXTENSION base50;
SELECT base50_encode(885), base50_decode('HZ');
SELECT base50_encode(123456789);
-- SQL_ASCII holds bytes of no encoding: a byte that is not UTF-8 is no symbol, and the message
-- quotes it as '?'. The database also installs version 1.0 and updates it to 1.1, which adds
-- the smallint and numeric forms.
CREATE DATABASE base50_sql_ascii ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0;
\c base50_sql_ascii
CREATE EXTENSION base50 VERSION '1.0';
SELECT base50_is_code(E'\x9C'), base50_is_code(E'HZ\x9C'), base50_is_code(E'HZ\xC0\xAF'),
       base50_is_code(E'000J@WZ\xC5\x93'), base50_decode(E'000J@WZ\xC5\x93');
SELECT base50_decode(E'HZ\xC0\xAF');
SELECT base50_encode(E'88\xFF5');
SELECT base50_encode(885::smallint);
ALTER EXTENSION base50 UPDATE;
SELECT extversion FROM pg_extension WHERE extname = 'base50';
SELECT base50_encode(885::smallint), base50_encode(885.0);
\c contrib_regression
DROP DATABASE base50_win1252;
DROP DATABASE base50_latin1;
DROP DATABASE base50_sql_ascii;
