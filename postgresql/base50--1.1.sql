-- SPDX-License-Identifier: MIT
-- base50's SQL functions: pure functions of their argument, safe in parallel workers.

\echo Use "CREATE EXTENSION base50" to load this file. \quit

CREATE FUNCTION base50_encode(bigint) RETURNS text
AS 'MODULE_PATHNAME', 'pg_base50_encode_bigint'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION base50_encode(bigint) IS
'The 8-symbol base-50 code of a whole number from 0 to 39062499999999 (885 gives 000000HZ)';

-- An integer column converts without a cast to bigint on every row.
CREATE FUNCTION base50_encode(integer) RETURNS text
AS 'MODULE_PATHNAME', 'pg_base50_encode_integer'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION base50_encode(integer) IS
'The 8-symbol base-50 code of a non-negative integer (885 gives 000000HZ)';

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

CREATE FUNCTION base50_encode(text) RETURNS text
AS 'MODULE_PATHNAME', 'pg_base50_encode_text'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION base50_encode(text) IS
'The 8-symbol base-50 code of a number''s decimal digits, blanks around allowed (''885'' gives 000000HZ)';

CREATE FUNCTION base50_decode(text) RETURNS bigint
AS 'MODULE_PATHNAME', 'pg_base50_decode'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION base50_decode(text) IS
'The number of a base-50 code of any length below 50^8, blanks around allowed (000000HZ and HZ give 885)';

CREATE FUNCTION base50_is_code(text) RETURNS boolean
AS 'MODULE_PATHNAME', 'pg_base50_is_code'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

COMMENT ON FUNCTION base50_is_code(text) IS
'Whether base50_decode takes the text';
