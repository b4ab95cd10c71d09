-- SPDX-License-Identifier: MIT
-- base50 1.0 to 1.1: base50_encode on smallint and numeric.

\echo Use "ALTER EXTENSION base50 UPDATE" to load this file. \quit

-- A smallint column converts without the integer and bigint forms competing for it.
CREATE FUNCTION base50_encode(smallint) RETURNS text
AS 'MODULE_PATHNAME', 'pg_base50_encode_smallint'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION base50_encode(smallint) IS
'The 8-symbol base-50 code of a non-negative smallint (885 gives 000000HZ)';

-- A numeric value, as drivers send integers past 2^63: a whole one converts, any other is refused.
CREATE FUNCTION base50_encode(numeric) RETURNS text
AS 'MODULE_PATHNAME', 'pg_base50_encode_numeric'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION base50_encode(numeric) IS
'The 8-symbol base-50 code of a whole numeric value from 0 to 39062499999999 (885.00 gives 000000HZ)';
