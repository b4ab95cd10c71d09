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
\c contrib_regression
DROP DATABASE base50_win1252;
DROP DATABASE base50_latin1;
