-- SPDX-License-Identifier: MIT
-- base50 1.2 to 1.3: min and max of a base50 column, and a number of any integer type or a whole
-- numeric stored into one without a cast.

\echo Use "ALTER EXTENSION base50 UPDATE" to load this file. \quit

-- min and max: bigint's own functions on the same value, so that the column's btree index
-- answers them (SORTOP) and parallel workers combine their parts.
CREATE FUNCTION base50_smaller(base50, base50) RETURNS base50
AS 'int8smaller' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION base50_larger(base50, base50) RETURNS base50
AS 'int8larger' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;

CREATE AGGREGATE min(base50) (
  SFUNC = base50_smaller, STYPE = base50, COMBINEFUNC = base50_smaller, SORTOP = <, PARALLEL = SAFE);
CREATE AGGREGATE max(base50) (
  SFUNC = base50_larger, STYPE = base50, COMBINEFUNC = base50_larger, SORTOP = >, PARALLEL = SAFE);

-- Casts from smallint and numeric, checked as the others are: a whole numeric value converts
-- (885.00 too), a fraction is refused.
CREATE FUNCTION base50(smallint) RETURNS base50
AS 'MODULE_PATHNAME', 'pg_base50_from_smallint'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION base50(numeric) RETURNS base50
AS 'MODULE_PATHNAME', 'pg_base50_from_numeric'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- Every cast from a number by assignment, as text's is, so that a driver's number inserts into a
-- base50 column. Assignment casts never take part in choosing a function or an operator, so no
-- call becomes ambiguous and base50 = 885 stays an error; none is implicit.
DROP CAST (bigint AS base50);
DROP CAST (integer AS base50);
CREATE CAST (bigint AS base50) WITH FUNCTION base50(bigint) AS ASSIGNMENT;
CREATE CAST (integer AS base50) WITH FUNCTION base50(integer) AS ASSIGNMENT;
CREATE CAST (smallint AS base50) WITH FUNCTION base50(smallint) AS ASSIGNMENT;
CREATE CAST (numeric AS base50) WITH FUNCTION base50(numeric) AS ASSIGNMENT;
