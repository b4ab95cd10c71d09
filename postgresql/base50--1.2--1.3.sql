-- SPDX-License-Identifier: MIT
-- base50 1.2 to 1.3: min and max of a base50 column.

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
