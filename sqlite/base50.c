/* SPDX-License-Identifier: MIT */
/* base50 in SQLite: base50_encode, base50_decode and base50_is_code as SQL functions. */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <base50/base50.h>
#include <stdint.h>

/* The one place a refusal becomes SQL's own idiom: an error with the library's message. */
static void refuse(sqlite3_context* context, base50_status status, const char* item, size_t length) {
    char message[BASE50_MESSAGE_ROOM];
    size_t message_length = base50_message(status, item, length, BASE50_UTF8, message, sizeof message);
    sqlite3_result_error(context, message, (int)message_length);
}

/* A value's text as SQLite renders it (an integer's decimal digits); NULL for an SQL NULL (the
 * call's result stays NULL) and when out of memory (the call's result is then SQLITE_NOMEM). */
static const char* value_text(sqlite3_context* context, sqlite3_value* value, size_t* length) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return NULL;
    const char* text = (const char*)sqlite3_value_text(value);
    if (text == NULL) sqlite3_result_error_nomem(context);
    *length = (size_t)sqlite3_value_bytes(value);
    return text;
}

static void encode_text(sqlite3_context* context, sqlite3_value* value) {
    size_t length;
    const char* number = value_text(context, value, &length);
    if (number == NULL) return;
    char code[BASE50_CODE_ROOM];
    base50_result result = base50_encode(number, length, BASE50_UTF8, code);
    if (result.status != BASE50_OK) {
        refuse(context, result.status, number, length);
        return;
    }
    sqlite3_result_text(context, code, (int)result.length, SQLITE_TRANSIENT);
}

/* base50_encode(value): an integer, or its decimal text, to its code. Any other value is judged
 * by its text, as SQLite's own text functions take it, so 885.0 is refused as not a number. */
static void encode_function(sqlite3_context* context, int argc, sqlite3_value** argv) {
    (void)argc;
    sqlite3_value* value = argv[0];
    int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return;
    if (type == SQLITE_INTEGER && sqlite3_value_int64(value) >= 0) {
        char code[BASE50_CODE_ROOM];
        base50_result result = base50_encode_value((uint64_t)sqlite3_value_int64(value), BASE50_UTF8, code);
        if (result.status == BASE50_OK) {
            sqlite3_result_text(context, code, (int)result.length, SQLITE_TRANSIENT);
            return;
        }
    }
    /* A refused integer goes by its text too, which the message quotes. */
    encode_text(context, value);
}

/* base50_decode(code): a code's number, as an integer. */
static void decode_function(sqlite3_context* context, int argc, sqlite3_value** argv) {
    (void)argc;
    size_t length;
    const char* code = value_text(context, argv[0], &length);
    if (code == NULL) return;
    uint64_t number;
    base50_result result = base50_decode_value(code, length, BASE50_UTF8, &number);
    if (result.status != BASE50_OK) {
        refuse(context, result.status, code, length);
        return;
    }
    /* A code's number is below 50^8, well inside a 64-bit integer. */
    sqlite3_result_int64(context, (sqlite3_int64)number);
}

/* base50_is_code(text): 1 when base50_decode takes the text, else 0. */
static void is_code_function(sqlite3_context* context, int argc, sqlite3_value** argv) {
    (void)argc;
    size_t length;
    const char* code = value_text(context, argv[0], &length);
    if (code == NULL) return;
    uint64_t number;
    sqlite3_result_int(context, base50_decode_value(code, length, BASE50_UTF8, &number).status == BASE50_OK);
}

typedef void (*sql_function)(sqlite3_context*, int, sqlite3_value**);

/* The module's one exported symbol. SQLite derives an entry point's name from the file's name,
 * base50.so, by its letters alone: sqlite3_ + "base" + _init. */
__attribute__((visibility("default"))) int sqlite3_base_init(sqlite3* db, char** error,
                                                             const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    (void)error;
    /* Pure functions of their argument: usable in indexes, generated columns, views and CHECKs,
     * also with PRAGMA trusted_schema=OFF. */
    static const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    static const struct {
        const char* name;
        sql_function function;
    } functions[] = {
        {"base50_encode", encode_function},
        {"base50_decode", decode_function},
        {"base50_is_code", is_code_function},
    };
    for (size_t i = 0; i < sizeof functions / sizeof functions[0]; ++i) {
        int status = sqlite3_create_function(db, functions[i].name, 1, flags, NULL, functions[i].function, NULL, NULL);
        if (status != SQLITE_OK) {
            /* SQLite unloads a module whose start fails: no function may be left pointing into it. */
            while (i-- > 0) sqlite3_create_function(db, functions[i].name, 1, flags, NULL, NULL, NULL, NULL);
            return status;
        }
    }
    return SQLITE_OK;
}
