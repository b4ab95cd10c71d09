/* SPDX-License-Identifier: MIT */
/* base50 in PostgreSQL: base50_encode, base50_decode and base50_is_code as SQL functions, and
 * the column type base50, a code kept as its value. */
/* Every PostgreSQL source includes postgres.h first. */
#include "postgres.h"
/* The library, and the server's interfaces for functions and text. */
#include <base50/base50.h>

#include "fmgr.h"
/* pqformat.h's inline functions convert between int and size_t, which the project's warnings
 * refuse in code of its own. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#include "libpq/pqformat.h"
#pragma GCC diagnostic pop
#include "mb/pg_wchar.h"
#include "utils/builtins.h"
#include "utils/numeric.h"

PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(pg_base50_encode_bigint);
PG_FUNCTION_INFO_V1(pg_base50_encode_integer);
PG_FUNCTION_INFO_V1(pg_base50_encode_smallint);
PG_FUNCTION_INFO_V1(pg_base50_encode_numeric);
PG_FUNCTION_INFO_V1(pg_base50_encode_text);
PG_FUNCTION_INFO_V1(pg_base50_decode);
PG_FUNCTION_INFO_V1(pg_base50_is_code);
PG_FUNCTION_INFO_V1(pg_base50_in);
PG_FUNCTION_INFO_V1(pg_base50_out);
PG_FUNCTION_INFO_V1(pg_base50_recv);
PG_FUNCTION_INFO_V1(pg_base50_from_bigint);
PG_FUNCTION_INFO_V1(pg_base50_from_integer);
PG_FUNCTION_INFO_V1(pg_base50_from_smallint);
PG_FUNCTION_INFO_V1(pg_base50_from_numeric);

/* The library reads and writes UTF-8. A UTF-8 database's text (or SQL_ASCII's bytes, which
 * have no encoding) passes as it is; a database in another encoding converts on the way. */
static bool database_speaks_utf8(void) {
    int encoding = GetDatabaseEncoding();
    return encoding == PG_UTF8 || encoding == PG_SQL_ASCII;
}

static const char* utf8_from_server(const char* bytes, int length, int* utf8_length) {
    const char* utf8;
    if (database_speaks_utf8()) {
        *utf8_length = length;
        return bytes;
    }
    utf8 = pg_server_to_any(bytes, length, PG_UTF8);
    *utf8_length = utf8 == bytes ? length : (int)strlen(utf8);
    return utf8;
}

static text* text_from_utf8(const char* utf8, size_t length) {
    if (database_speaks_utf8()) return cstring_to_text_with_len(utf8, (int)length);
    return cstring_to_text(pg_any_to_server(utf8, (int)length, PG_UTF8));
}

/* A NUL-terminated string, as a type's output function returns, in the database's encoding. */
static char* cstring_from_utf8(const char* utf8, size_t length) {
    if (database_speaks_utf8()) return pnstrdup(utf8, (Size)length);
    return pg_any_to_server(utf8, (int)length, PG_UTF8);
}

/* SQLSTATE 22P02 for text that is no number or code, 22003 for a value out of range. */
static int refusal_sqlstate(base50_status status) {
    switch (status) {
    case BASE50_NOT_A_NUMBER:
    case BASE50_NOT_A_CODE: return ERRCODE_INVALID_TEXT_REPRESENTATION;
    case BASE50_TOO_BIG:
    case BASE50_OVERFLOW: return ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE;
    case BASE50_OK:
    case BASE50_INVALID_OPERATION: break;
    }
    return ERRCODE_DATA_EXCEPTION;
}

/* The one place a refusal becomes PostgreSQL's idiom: an error with the library's message. */
static void refuse(base50_status status, const char* item, int length) pg_attribute_noreturn();

static void refuse(base50_status status, const char* item, int length) {
    char message[BASE50_MESSAGE_ROOM];
    size_t message_length = base50_message(status, item, (size_t)length, BASE50_UTF8, message, sizeof message);
    const char* shown = database_speaks_utf8() ? message : pg_any_to_server(message, (int)message_length, PG_UTF8);
    ereport(ERROR, (errcode(refusal_sqlstate(status)), errmsg_internal("%s", shown)));
}

/* A number's decimal text (UTF-8) to its code as SQL text. */
static text* encode_number_text(const char* number, int length) {
    char code[BASE50_CODE_ROOM];
    base50_result result = base50_encode(number, (size_t)length, BASE50_UTF8, code);
    if (result.status != BASE50_OK) refuse(result.status, number, length);
    return text_from_utf8(code, result.length);
}

/* A whole number outside the codes' range, refused as its decimal text is, which the message
 * quotes: a negative one is no decimal number, a larger one too big. */
static void refuse_whole_number(int64 number) pg_attribute_noreturn();

static void refuse_whole_number(int64 number) {
    char digits[MAXINT8LEN + 1];
    int length = pg_lltoa(number, digits);
    uint64_t value;
    base50_result result = base50_parse_number(digits, (size_t)length, BASE50_UTF8, &value);
    refuse(result.status == BASE50_OK ? BASE50_TOO_BIG : result.status, digits, length);
}

/* A whole number as a base50 value: one below 50^8, or refused. */
static int64 value_from_whole_number(int64 number) {
    if (number < 0 || (uint64)number >= BASE50_CODE_VALUES) refuse_whole_number(number);
    return number;
}

/* A whole number to its code as SQL text. */
static text* encode_whole_number(int64 number) {
    char code[BASE50_CODE_ROOM];
    base50_result result = base50_encode_value((uint64)value_from_whole_number(number), BASE50_UTF8, code);
    if (result.status != BASE50_OK) refuse(result.status, "", 0);
    return text_from_utf8(code, result.length);
}

/* base50_encode(bigint) */
Datum pg_base50_encode_bigint(PG_FUNCTION_ARGS) { PG_RETURN_TEXT_P(encode_whole_number(PG_GETARG_INT64(0))); }

/* base50_encode(integer): as base50_encode(bigint), without the cast to bigint that an integer
 * argument would otherwise take on every row. */
Datum pg_base50_encode_integer(PG_FUNCTION_ARGS) { PG_RETURN_TEXT_P(encode_whole_number(PG_GETARG_INT32(0))); }

/* base50_encode(smallint): its own form, so that a smallint argument picks none of the wider two. */
Datum pg_base50_encode_smallint(PG_FUNCTION_ARGS) { PG_RETURN_TEXT_P(encode_whole_number(PG_GETARG_INT16(0))); }

/* A numeric value's text as the library reads it: a whole value (885.00 too) by its digits; any
 * other (1.5, NaN, Infinity) as it is, which the library refuses and the message quotes. */
static const char* numeric_digits(Datum number) {
    Datum whole = DirectFunctionCall2(numeric_trunc, number, Int32GetDatum(0));
    Datum shown = DatumGetBool(DirectFunctionCall2(numeric_eq, whole, number)) ? whole : number;
    return DatumGetCString(DirectFunctionCall1(numeric_out, shown));
}

/* base50_encode(numeric) */
Datum pg_base50_encode_numeric(PG_FUNCTION_ARGS) {
    const char* digits = numeric_digits(PG_GETARG_DATUM(0));
    PG_RETURN_TEXT_P(encode_number_text(digits, (int)strlen(digits)));
}

/* base50_encode(text) */
Datum pg_base50_encode_text(PG_FUNCTION_ARGS) {
    text* number = PG_GETARG_TEXT_PP(0);
    int length;
    const char* utf8 = utf8_from_server(VARDATA_ANY(number), (int)VARSIZE_ANY_EXHDR(number), &length);
    PG_RETURN_TEXT_P(encode_number_text(utf8, length));
}

/* base50_decode(text): a code's number; below 50^8, so well inside a bigint. */
Datum pg_base50_decode(PG_FUNCTION_ARGS) {
    text* code = PG_GETARG_TEXT_PP(0);
    int length;
    const char* utf8 = utf8_from_server(VARDATA_ANY(code), (int)VARSIZE_ANY_EXHDR(code), &length);
    uint64_t number;
    base50_result result = base50_decode_value(utf8, (size_t)length, BASE50_UTF8, &number);
    if (result.status != BASE50_OK) refuse(result.status, utf8, length);
    PG_RETURN_INT64((int64)number);
}

/* base50_is_code(text): whether base50_decode takes the text. */
Datum pg_base50_is_code(PG_FUNCTION_ARGS) {
    text* code = PG_GETARG_TEXT_PP(0);
    int length;
    const char* utf8 = utf8_from_server(VARDATA_ANY(code), (int)VARSIZE_ANY_EXHDR(code), &length);
    uint64_t number;
    PG_RETURN_BOOL(base50_decode_value(utf8, (size_t)length, BASE50_UTF8, &number).status == BASE50_OK);
}

/* The type base50 holds a code's value, below 50^8, as a bigint does; its comparisons and hashes
 * are PostgreSQL's own for bigint, and the one way in for each form of the value is here. */

/* base50_in: a code by the rules base50_decode reads, in the database's encoding. */
Datum pg_base50_in(PG_FUNCTION_ARGS) {
    const char* code = PG_GETARG_CSTRING(0);
    int length;
    const char* utf8 = utf8_from_server(code, (int)strlen(code), &length);
    uint64_t value;
    base50_result result = base50_decode_value(utf8, (size_t)length, BASE50_UTF8, &value);
    if (result.status != BASE50_OK) refuse(result.status, utf8, length);
    PG_RETURN_INT64((int64)value);
}

/* base50_out: the 8-symbol code, as base50_encode writes it. */
Datum pg_base50_out(PG_FUNCTION_ARGS) {
    char code[BASE50_CODE_ROOM];
    base50_result result = base50_encode_value((uint64)value_from_whole_number(PG_GETARG_INT64(0)), BASE50_UTF8, code);
    if (result.status != BASE50_OK) refuse(result.status, "", 0);
    PG_RETURN_CSTRING(cstring_from_utf8(code, result.length));
}

/* base50_recv: the value as an 8-byte integer, as bigint's is sent; a value no code has is
 * refused, so that binary COPY and clients cannot store one. */
Datum pg_base50_recv(PG_FUNCTION_ARGS) {
    StringInfo message = (StringInfo)PG_GETARG_POINTER(0);
    PG_RETURN_INT64(value_from_whole_number(pq_getmsgint64(message)));
}

/* base50(bigint), base50(integer) and base50(smallint): the casts from whole numbers. */
Datum pg_base50_from_bigint(PG_FUNCTION_ARGS) { PG_RETURN_INT64(value_from_whole_number(PG_GETARG_INT64(0))); }

Datum pg_base50_from_integer(PG_FUNCTION_ARGS) { PG_RETURN_INT64(value_from_whole_number(PG_GETARG_INT32(0))); }

Datum pg_base50_from_smallint(PG_FUNCTION_ARGS) { PG_RETURN_INT64(value_from_whole_number(PG_GETARG_INT16(0))); }

/* base50(numeric): by its digits, as base50_encode(numeric) reads them. */
Datum pg_base50_from_numeric(PG_FUNCTION_ARGS) {
    const char* digits = numeric_digits(PG_GETARG_DATUM(0));
    int length = (int)strlen(digits);
    uint64_t value;
    base50_result result = base50_parse_number(digits, (size_t)length, BASE50_UTF8, &value);
    if (result.status != BASE50_OK) refuse(result.status, digits, length);
    if (value >= BASE50_CODE_VALUES) refuse(BASE50_TOO_BIG, digits, length);
    PG_RETURN_INT64((int64)value);
}
