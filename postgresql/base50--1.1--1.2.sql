-- SPDX-License-Identifier: MIT
-- base50 1.1 to 1.2: the column type base50.

\echo Use "ALTER EXTENSION base50 UPDATE" to load this file. \quit

-- The column type base50: a code kept as its value, below 50^8, held as a bigint is; shown as its
-- 8-symbol code, compared, sorted and hashed by value.
--
-- Safe in a trusted extension, which a database owner may install: the C functions read their
-- argument alone and refuse any value outside the codes' range, so the type only ever holds a
-- bigint from 0 to 50^8 - 1; every other function is PostgreSQL's own for bigint, given that same
-- 8-byte value, and none is SECURITY DEFINER or runs SQL. The comparisons and hashes are
-- LEAKPROOF as bigint's are: they cannot fail, so they reveal nothing of a row that a policy
-- hides. The input, output and casts are not, since their errors quote the value.
CREATE TYPE base50;

CREATE FUNCTION base50_in(cstring) RETURNS base50
AS 'MODULE_PATHNAME', 'pg_base50_in'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION base50_out(base50) RETURNS cstring
AS 'MODULE_PATHNAME', 'pg_base50_out'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- Binary: the value as bigint sends it, checked on the way in.
CREATE FUNCTION base50_recv(internal) RETURNS base50
AS 'MODULE_PATHNAME', 'pg_base50_recv'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION base50_send(base50) RETURNS bytea
AS 'int8send'
LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;

CREATE TYPE base50 (
  INPUT = base50_in,
  OUTPUT = base50_out,
  RECEIVE = base50_recv,
  SEND = base50_send,
  -- 8 bytes, and bigint's passing (by value on a 64-bit server), alignment and storage.
  LIKE = bigint
);

COMMENT ON TYPE base50 IS
'A base-50 code kept as its value in 8 bytes: any code below 50^8 in (''HZ'', '' 000000HZ ''), 8 symbols out (000000HZ)';

-- Casts, all explicit but from text, which is by assignment so that a text column inserts into
-- a base50 one; none is implicit, so no call of base50_encode or base50_decode becomes ambiguous.
CREATE FUNCTION base50(bigint) RETURNS base50
AS 'MODULE_PATHNAME', 'pg_base50_from_bigint'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE FUNCTION base50(integer) RETURNS base50
AS 'MODULE_PATHNAME', 'pg_base50_from_integer'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

CREATE CAST (bigint AS base50) WITH FUNCTION base50(bigint);
CREATE CAST (integer AS base50) WITH FUNCTION base50(integer);
-- Every base50 value is a bigint as it is.
CREATE CAST (base50 AS bigint) WITHOUT FUNCTION;
CREATE CAST (text AS base50) WITH INOUT AS ASSIGNMENT;

-- Comparisons: bigint's own functions on the same value.
CREATE FUNCTION base50_eq(base50, base50) RETURNS boolean
AS 'int8eq' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION base50_ne(base50, base50) RETURNS boolean
AS 'int8ne' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION base50_lt(base50, base50) RETURNS boolean
AS 'int8lt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION base50_le(base50, base50) RETURNS boolean
AS 'int8le' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION base50_gt(base50, base50) RETURNS boolean
AS 'int8gt' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION base50_ge(base50, base50) RETURNS boolean
AS 'int8ge' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION base50_cmp(base50, base50) RETURNS integer
AS 'btint8cmp' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION base50_sortsupport(internal) RETURNS void
AS 'btint8sortsupport' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE;
CREATE FUNCTION base50_hash(base50) RETURNS integer
AS 'hashint8' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;
CREATE FUNCTION base50_hash_extended(base50, bigint) RETURNS bigint
AS 'hashint8extended' LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE LEAKPROOF;

CREATE OPERATOR = (
  LEFTARG = base50, RIGHTARG = base50, FUNCTION = base50_eq,
  COMMUTATOR = =, NEGATOR = <>, RESTRICT = eqsel, JOIN = eqjoinsel, HASHES, MERGES);
CREATE OPERATOR <> (
  LEFTARG = base50, RIGHTARG = base50, FUNCTION = base50_ne,
  COMMUTATOR = <>, NEGATOR = =, RESTRICT = neqsel, JOIN = neqjoinsel);
CREATE OPERATOR < (
  LEFTARG = base50, RIGHTARG = base50, FUNCTION = base50_lt,
  COMMUTATOR = >, NEGATOR = >=, RESTRICT = scalarltsel, JOIN = scalarltjoinsel);
CREATE OPERATOR <= (
  LEFTARG = base50, RIGHTARG = base50, FUNCTION = base50_le,
  COMMUTATOR = >=, NEGATOR = >, RESTRICT = scalarlesel, JOIN = scalarlejoinsel);
CREATE OPERATOR > (
  LEFTARG = base50, RIGHTARG = base50, FUNCTION = base50_gt,
  COMMUTATOR = <, NEGATOR = <=, RESTRICT = scalargtsel, JOIN = scalargtjoinsel);
CREATE OPERATOR >= (
  LEFTARG = base50, RIGHTARG = base50, FUNCTION = base50_ge,
  COMMUTATOR = <=, NEGATOR = <, RESTRICT = scalargesel, JOIN = scalargejoinsel);

CREATE OPERATOR CLASS base50_ops DEFAULT FOR TYPE base50 USING btree AS
  OPERATOR 1 <, OPERATOR 2 <=, OPERATOR 3 =, OPERATOR 4 >=, OPERATOR 5 >,
  FUNCTION 1 base50_cmp(base50, base50),
  FUNCTION 2 base50_sortsupport(internal);

CREATE OPERATOR CLASS base50_ops DEFAULT FOR TYPE base50 USING hash AS
  OPERATOR 1 =,
  FUNCTION 1 base50_hash(base50),
  FUNCTION 2 base50_hash_extended(base50, bigint);
