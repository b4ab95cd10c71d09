/* SPDX-License-Identifier: MIT */
/* The C interface from C: each function's results, refusals and messages on a table of cases. */
#include <base50/base50.h>
#include <base50/version.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Exercises the public header from plain C, so that it must compile as C and link without C++
   types. Each check function calls the library on fixed inputs and compares status, output bytes
   and message; a mismatch is printed and added to the shared failure count, and the run goes on.
   main calls the check functions in turn and turns the count into the exit code. The checks go
   from single texts through long inputs and plain values to arrays, UTF-32 and names. */
static int failures = 0;

/* The condition is evaluated once, and the message arguments only when it fails, so they may
   describe results that the condition has just rejected. The do and while wrapper makes the macro
   a single statement, usable after an if without braces. */
#define CHECK(condition, ...)                                       \
    do {                                                            \
        if (!(condition)) {                                         \
            fprintf(stderr, "%s:%d: failed: ", __FILE__, __LINE__); \
            fprintf(stderr, __VA_ARGS__);                           \
            fputc('\n', stderr);                                    \
            ++failures;                                             \
        }                                                           \
    } while (0)

typedef base50_result (*text_conversion)(const char*, size_t, base50_encoding, char*);

/* A row fills in either result or message and leaves the other NULL, depending on the status it
   expects. */
struct text_case {
    const char* name;
    text_conversion convert;
    const char* text;
    base50_encoding encoding;
    base50_status status;
    const char* result;  /* when OK */
    const char* message; /* when refused */
};

static void check_texts(void) {
    /* 123456789 divides by 50 into remainders 39, 35, 32 and 37, leaving 19; read backwards these
       are J, @, W, Z and the oe, padded with zeros to eight symbols. The total rules give a code
       even to 39062500000885, which is 50^8 + 885, by keeping the last eight symbols. The question
       marks are escaped where a quote follows two of them, because that sequence is a trigraph in
       older C. */
    static const struct text_case cases[] = {
        {"encode", base50_encode, "885", BASE50_UTF8, BASE50_OK, "000000HZ", NULL},
        {"encode", base50_encode, " 123456789\t", BASE50_UTF8, BASE50_OK, "000J@WZ\xC5\x93", NULL},
        {"encode", base50_encode, "123456789", BASE50_WINDOWS_1252, BASE50_OK, "000J@WZ\x9C", NULL},
        {"encode", base50_encode, "39062499999999", BASE50_UTF8, BASE50_OK, "}}}}}}}}", NULL},
        {"encode", base50_encode, "12a", BASE50_UTF8, BASE50_NOT_A_NUMBER, NULL, "not a decimal number: '12a'"},
        {"encode", base50_encode, "", BASE50_UTF8, BASE50_NOT_A_NUMBER, NULL, "not a decimal number: ''"},
        /* The blanks before an item are no part of its quote: a tab is dropped, not shown as '?'. */
        {"encode", base50_encode, "\t12a", BASE50_UTF8, BASE50_NOT_A_NUMBER, NULL, "not a decimal number: '12a'"},
        {"encode", base50_encode, "39062500000000", BASE50_UTF8, BASE50_TOO_BIG, NULL,
         "too big for 8 symbols: '39062500000000'"},
        {"decode", base50_decode, "000J@WZ\xC5\x93", BASE50_UTF8, BASE50_OK, "123456789", NULL},
        {"decode", base50_decode, "000J@WZ\x9C", BASE50_WINDOWS_1252, BASE50_OK, "123456789", NULL},
        {"decode", base50_decode, " HZ ", BASE50_UTF8, BASE50_OK, "885", NULL},
        {"decode", base50_decode, "000000hz", BASE50_UTF8, BASE50_NOT_A_CODE, NULL, "not a code: '000000hz'"},
        {"decode", base50_decode, "100000000", BASE50_UTF8, BASE50_TOO_BIG, NULL, "too big for 8 symbols: '100000000'"},
        /* In UTF-8 a lone byte of a wide symbol is no symbol. */
        {"decode", base50_decode, "\x9C", BASE50_UTF8, BASE50_NOT_A_CODE, NULL, "not a code: '?'"},
        /* Overlong UTF-8 is no character: each byte is quoted as '?', so the message is UTF-8. */
        {"decode", base50_decode, "HZ\xC0\xAF", BASE50_UTF8, BASE50_NOT_A_CODE, NULL, "not a code: 'HZ\?\?'"},
        /* So are a surrogate, the overlong forms of three and four bytes, and what lies past U+10FFFF;
           the well-formed neighbours of each are quoted as they are. */
        {"encode", base50_encode, "1\xED\xA0\x80x", BASE50_UTF8, BASE50_NOT_A_NUMBER, NULL,
         "not a decimal number: '1???x'"},
        {"encode", base50_encode, "1\xED\x9F\xBFx", BASE50_UTF8, BASE50_NOT_A_NUMBER, NULL,
         "not a decimal number: '1\xED\x9F\xBFx'"},
        {"decode", base50_decode, "\xE0\x80\xAF", BASE50_UTF8, BASE50_NOT_A_CODE, NULL, "not a code: '\?\?\?'"},
        {"decode", base50_decode, "\xE0\xA0\x80", BASE50_UTF8, BASE50_NOT_A_CODE, NULL, "not a code: '\xE0\xA0\x80'"},
        {"decode", base50_decode, "\xF0\x8F\xBF\xBF", BASE50_UTF8, BASE50_NOT_A_CODE, NULL, "not a code: '\?\?\?\?'"},
        {"decode", base50_decode, "\xF0\x90\x80\x80", BASE50_UTF8, BASE50_NOT_A_CODE, NULL,
         "not a code: '\xF0\x90\x80\x80'"},
        {"decode", base50_decode, "\xF4\x90\x80\x80", BASE50_UTF8, BASE50_NOT_A_CODE, NULL, "not a code: '\?\?\?\?'"},
        {"decode", base50_decode, "\xF4\x8F\xBF\xBF", BASE50_UTF8, BASE50_NOT_A_CODE, NULL,
         "not a code: '\xF4\x8F\xBF\xBF'"},
        {"encode_number_text", base50_encode_number_text, "12a", BASE50_UTF8, BASE50_OK, "00000000", NULL},
        {"encode_number_text", base50_encode_number_text, "39062500000885", BASE50_UTF8, BASE50_OK, "000000HZ", NULL},
        {"decode_code_text", base50_decode_code_text, "000000hz", BASE50_UTF8, BASE50_OK, "-1", NULL},
        /* U+009C, a C1 control pasted after a code, is not the symbol whose Windows-1252 byte is 0x9C. */
        {"decode_code_text", base50_decode_code_text, "HZ\xC2\x9C", BASE50_UTF8, BASE50_OK, "-1", NULL},
        {"decode_code_text", base50_decode_code_text, "10000000000000000000000", BASE50_UTF8, BASE50_OK, " 2.4E+0037",
         NULL},
    };
    for (size_t index = 0; index < sizeof cases / sizeof cases[0]; ++index) {
        const struct text_case* row = &cases[index];
        /* One buffer serves both directions, so it takes the larger of the two rooms. */
        char out[BASE50_NUMBER_ROOM > BASE50_CODE_ROOM ? BASE50_NUMBER_ROOM : BASE50_CODE_ROOM];
        const base50_result result = row->convert(row->text, strlen(row->text), row->encoding, out);
        CHECK(result.status == row->status, "%s('%s'): status %s", row->name, row->text,
              base50_status_name(result.status));
        /* Both sides must be OK before out is compared, as a refused conversion need not have
           written it. When the statuses disagree, the check above has already counted the failure. */
        if (result.status == BASE50_OK && row->status == BASE50_OK) {
            /* The length counts bytes, not symbols: 000J@WZ and an oe in UTF-8 is eight symbols
               but nine bytes. */
            CHECK(strcmp(out, row->result) == 0 && result.length == strlen(row->result), "%s('%s') gave '%s'",
                  row->name, row->text, out);
        } else if (row->message != NULL) {
            char message[BASE50_MESSAGE_ROOM];
            /* The returned length leaves out the closing NUL, so it must equal strlen of the
               message. */
            const size_t length =
                base50_message(result.status, row->text, strlen(row->text), row->encoding, message, sizeof message);
            CHECK(strcmp(message, row->message) == 0 && length == strlen(message), "%s('%s'): message '%s'", row->name,
                  row->text, message);
        }
    }
}

static void check_total_overflow(void) {
    char nines[400];
    char code[BASE50_CODE_ROOM];
    memset(nines, '9', sizeof nines);
    /* 400 nines are about 1e400, beyond the largest double. The array has no closing NUL; the
       length passed is what ends the text. */
    CHECK(base50_encode_number_text(nines, sizeof nines, BASE50_UTF8, code).status == BASE50_OVERFLOW,
          "400 nines do not overflow");
}

/* UTF-8 longer than the library reads at once: a wide symbol across the boundary of its pieces
 * is still one symbol, whichever byte the boundary falls after. */
static void check_long_utf8(void) {
    /* The range straddles offset 256: with 255 zeros the two bytes of the symbol sit at offsets
       255 and 256, with 254 just before that point and with 256 just after it. */
    for (size_t zeros = 250; zeros < 260; ++zeros) {
        char code[300];
        char number[BASE50_NUMBER_ROOM];
        memset(code, '0', zeros);
        memcpy(code + zeros, "\xC5\x93", 2);
        const base50_result result = base50_decode(code, zeros + 2, BASE50_UTF8, number);
        /* The number is read only after an OK status, in the condition and in the failure text
           alike, since the buffer starts uninitialised. */
        CHECK(result.status == BASE50_OK && strcmp(number, "39") == 0, "%zu zeros and an oe gave %s '%s'", zeros,
              base50_status_name(result.status), result.status == BASE50_OK ? number : "");
        uint64_t value = 0;
        /* The same bytes again through the function that gives an integer instead of text. */
        CHECK(base50_decode_value(code, zeros + 2, BASE50_UTF8, &value).status == BASE50_OK && value == 39,
              "%zu zeros and an oe: value %llu", zeros, (unsigned long long)value);
    }
}

/* Items of 1 MB and 100 MB: converted or refused, the message quoting 40 characters. */
static void check_sizes(void) {
    static const struct {
        size_t length;
        char fill;
        const char* end;
        const char* message; /* NULL: decodes to 885 */
    } rows[] = {
        {1000000, '0', "HZ", NULL},
        {100000000, '0', "HZ", NULL},
        {1000000, 'h', "", "not a code: 'hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh'..."},
        {1000000, 'Z', "", "too big for 8 symbols: 'ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ'..."},
    };
    for (size_t index = 0; index < sizeof rows / sizeof rows[0]; ++index) {
        const size_t end = strlen(rows[index].end);
        char* code = malloc(rows[index].length + end);
        if (code == NULL) return;
        memset(code, rows[index].fill, rows[index].length);
        memcpy(code + rows[index].length, rows[index].end, end);
        char number[BASE50_NUMBER_ROOM] = "";
        const base50_result result = base50_decode(code, rows[index].length + end, BASE50_UTF8, number);
        char message[BASE50_MESSAGE_ROOM] = "";
        /* The message quotes the item, so it has to be made before the buffer is freed. */
        base50_message(result.status, code, rows[index].length + end, BASE50_UTF8, message, sizeof message);
        free(code);
        if (rows[index].message == NULL) {
            /* Leading zeros add nothing to the value, so even 100 million of them before HZ leave
               17 * 50 + 35 = 885. */
            CHECK(result.status == BASE50_OK && strcmp(number, "885") == 0, "%zu bytes gave %s", rows[index].length,
                  base50_status_name(result.status));
        } else {
            CHECK(strcmp(message, rows[index].message) == 0, "%zu bytes: '%s'", rows[index].length, message);
        }
    }
    /* Arrays of no item and of one. */
    char codes[BASE50_CODE_LENGTH];
    const uint64_t one = 885;
    /* With no refusal the index equals the number of items, so an empty array gives OK and 0. */
    base50_array_result array = base50_encode_values(&one, 0, codes, NULL);
    CHECK(array.status == BASE50_OK && array.index == 0, "an empty array gave %zu", array.index);
    array = base50_encode_values(&one, 1, codes, NULL);
    /* Codes in an array are eight bytes each with no NUL between or after them, hence memcmp and
       not strcmp. */
    CHECK(array.status == BASE50_OK && array.index == 1 && memcmp(codes, "000000HZ", 8) == 0, "one item");
}

static void check_values(void) {
    char code[BASE50_CODE_ROOM];
    uint64_t value = 7;
    CHECK(base50_encode_value(885, BASE50_UTF8, code).status == BASE50_OK && strcmp(code, "000000HZ") == 0,
          "885 gave '%s'", code);
    /* 50^8 is the first value that needs a ninth symbol; the next check decodes the value just
       below it, eight times the symbol of index 49. */
    CHECK(base50_encode_value(BASE50_CODE_VALUES, BASE50_UTF8, code).status == BASE50_TOO_BIG, "50^8 encoded");
    CHECK(
        base50_decode_value("}}}}}}}}", 8, BASE50_UTF8, &value).status == BASE50_OK && value == BASE50_CODE_VALUES - 1,
        "}}}}}}}} gave %llu", (unsigned long long)value);
    /* This relies on the check before it: value still holds 50^8 - 1 from there, and a refused
       decode must leave it so. Moving either check breaks the comparison. */
    CHECK(
        base50_decode_value("", 0, BASE50_UTF8, &value).status == BASE50_NOT_A_CODE && value == BASE50_CODE_VALUES - 1,
        "an empty code decoded, or changed the value");
    /* Blanks around the number and zeros before it are accepted, while the minus sign in the last
       check is not a digit and is refused. */
    CHECK(base50_parse_number(" 00885 ", 7, BASE50_UTF8, &value).status == BASE50_OK && value == 885,
          "' 00885 ' gave %llu", (unsigned long long)value);
    CHECK(base50_parse_number("-1", 2, BASE50_UTF8, &value).status == BASE50_NOT_A_NUMBER, "-1 parsed");
}

static void check_arrays(void) {
    /* The value in the middle is the one refused, so the item after it shows whether the work went
       on. */
    const uint64_t values[] = {885, BASE50_CODE_VALUES, 49};
    char codes[3 * BASE50_CODE_LENGTH];
    unsigned char refused[3];
    /* Without a mask the call stops at the first refused item and gives its index; the code before
       it has been written. */
    base50_array_result result = base50_encode_values(values, 3, codes, NULL);
    CHECK(result.status == BASE50_TOO_BIG && result.index == 1 && memcmp(codes, "000000HZ", 8) == 0,
          "encode_values stopped at %zu with %s", result.index, base50_status_name(result.status));
    /* With a mask the work goes on past a refusal: the third code, at offset 16, is written, and
       the mask marks item 1. The status and index still describe the first refusal. */
    result = base50_encode_values(values, 3, codes, refused);
    CHECK(result.status == BASE50_TOO_BIG && result.index == 1 && refused[0] == 0 && refused[1] == 1 &&
              refused[2] == 0 && memcmp(codes + 16, "0000000}", 8) == 0,
          "encode_values with a mask");

    /* Slots of width 4, as numpy keeps bytes: an item ends at its first NUL or its slot's end. */
    const char numbers[] =
        "885\0"
        "12a\0"
        "4949";
    /* The last slot is full and has no NUL, so its width must end it: 4949 is 1 * 2500 + 48 * 50 +
       49, which gives 1{}. The slots are separate literals because "\012" in one would be read as
       a single octal escape. */
    result = base50_encode_texts(numbers, 4, 3, BASE50_UTF8, codes, refused);
    CHECK(result.status == BASE50_NOT_A_NUMBER && result.index == 1 && refused[1] == 1 && refused[2] == 0 &&
              memcmp(codes + 16, "000001{}", 8) == 0,
          "encode_texts gave %s at %zu", base50_status_name(result.status), result.index);

    const char code_slots[] =
        "HZ"
        "0}";
    uint64_t decoded[2] = {0, 0};
    /* Both slots are exactly two bytes wide and hold no NUL, so reading past a width would join HZ
       to 0} and change the first value. */
    result = base50_decode_texts(code_slots, 2, 2, BASE50_UTF8, decoded, NULL);
    CHECK(result.status == BASE50_OK && result.index == 2 && decoded[0] == 885 && decoded[1] == 49,
          "decode_texts gave %llu %llu", (unsigned long long)decoded[0], (unsigned long long)decoded[1]);

    /* Slots of the width base50_encode_values writes, read back in Windows-1252: a symbol a byte. */
    const char wide_slots[] =
        "000J@WZ\x9C"
        "000000HZ";
    result = base50_decode_texts(wide_slots, BASE50_CODE_LENGTH, 2, BASE50_WINDOWS_1252, decoded, refused);
    CHECK(result.status == BASE50_OK && result.index == 2 && decoded[0] == 123456789 && decoded[1] == 885,
          "8-byte slots gave %llu %llu", (unsigned long long)decoded[0], (unsigned long long)decoded[1]);
}

/* numpy's U slots: UTF-32 code units in the machine's byte order, width in bytes (4 units). */
static void check_utf32(void) {
    /* The third item has a 2 after its NUL unit, which must be ignored: its code is that of 1. The
       last item is a digit followed by an accented letter and is the one refused. */
    const uint32_t numbers[] = {'8', '8', '5', 0, ' ', '1', '2', ' ', '1', 0, '2', 0, '1', 0xE9, 0, 0};
    char codes[4 * BASE50_CODE_LENGTH];
    unsigned char refused[4];
    base50_array_result result = base50_encode_texts((const char*)numbers, 16, 4, BASE50_UTF32, codes, refused);
    CHECK(result.status == BASE50_NOT_A_NUMBER && result.index == 3 && refused[2] == 0 && refused[3] == 1 &&
              memcmp(codes, "000000HZ0000000C00000001", 24) == 0,
          "UTF-32 encode_texts gave %s at %zu", base50_status_name(result.status), result.index);
    /* Symbols are matched by code point here: 0x153 is the oe of index 39 and 0xAB has index 46,
       so the second item is 39 * 50 + 46 = 1996. The unit 0x9C is a control character and not the
       Windows-1252 byte, so the third item is refused. */
    const uint32_t code_slots[] = {'H', 'Z', 0, 0, 0x153, 0xAB, 0, 0, 0x9C, 0, 0, 0, ' ', 'H', 'Z', ' '};
    uint64_t values[4] = {0, 0, 0, 0};
    result = base50_decode_texts((const char*)code_slots, 16, 4, BASE50_UTF32, values, refused);
    CHECK(result.status == BASE50_NOT_A_CODE && result.index == 2 && values[0] == 885 && values[1] == 1996 &&
              values[2] == 0 && values[3] == 885 && refused[2] == 1 && refused[3] == 0,
          "UTF-32 decode_texts gave %s at %zu", base50_status_name(result.status), result.index);
    char out[BASE50_NUMBER_ROOM];
    uint64_t value = 0;
    /* UTF-32 belongs to the array functions and to base50_message; the single-item conversions
       answer it with an invalid operation, whatever the text. */
    CHECK(base50_encode("885", 3, BASE50_UTF32, out).status == BASE50_INVALID_OPERATION &&
              base50_decode_value("HZ", 2, BASE50_UTF32, &value).status == BASE50_INVALID_OPERATION &&
              base50_encode_value(885, BASE50_UTF32, out).status == BASE50_INVALID_OPERATION,
          "one item in UTF-32 converted");
    const uint32_t item[] = {'h', 'z', 0xE9, 0, 'x'};
    char message[BASE50_MESSAGE_ROOM];
    /* The size is given in bytes, not units. The quote ends at the zero unit, so the x after it
       does not appear, and the accented letter comes out as two bytes of UTF-8. */
    base50_message(BASE50_NOT_A_CODE, (const char*)item, sizeof item, BASE50_UTF32, message, sizeof message);
    CHECK(strcmp(message, "not a code: 'hz\xC3\xA9'") == 0, "UTF-32 message '%s'", message);
    /* A lone surrogate is no character: quoted as '?', the message stays UTF-8. */
    const uint32_t surrogate[] = {'h', 0xD800, 'z', 0xDFFF};
    /* 0xD800 and 0xDFFF are the two ends of the surrogate range, so both limits of the test are
       covered. */
    base50_message(BASE50_NOT_A_CODE, (const char*)surrogate, sizeof surrogate, BASE50_UTF32, message, sizeof message);
    CHECK(strcmp(message, "not a code: 'h?z?'") == 0, "UTF-32 surrogate message '%s'", message);
}

static void check_names(void) {
    CHECK(strcmp(base50_status_name(BASE50_NOT_A_NUMBER), "not_a_number") == 0, "status name");
    /* A status outside the known values still gets a name, so a caller can print it without a
       check first. */
    CHECK(strcmp(base50_status_name((base50_status)99), "unknown") == 0, "unknown status name");
    CHECK(strcmp(base50_version(), BASE50_EXPECTED_VERSION) == 0, "version %s", base50_version());
    /* The headers' version macros name the library they come with, and VERSION's release. */
    char from_macros[32];
    snprintf(from_macros, sizeof from_macros, "%d.%d.%d", BASE50_VERSION_MAJOR, BASE50_VERSION_MINOR,
             BASE50_VERSION_PATCH);
    CHECK(strcmp(from_macros, base50_version()) == 0 && strcmp(BASE50_VERSION_STRING, base50_version()) == 0,
          "version macros %s and %s", from_macros, BASE50_VERSION_STRING);
    /* Minor and patch get two decimal digits each, so 1.2.3 would be 10203. At 100 either would
       spill into the part above it and two versions could share a number. */
    CHECK(BASE50_VERSION_NUMBER == BASE50_VERSION_MAJOR * 10000 + BASE50_VERSION_MINOR * 100 + BASE50_VERSION_PATCH &&
              BASE50_VERSION_MINOR < 100 && BASE50_VERSION_PATCH < 100,
          "version number %d", BASE50_VERSION_NUMBER);
    CHECK(strlen(base50_kernel()) > 0, "no kernel name");
    /* A message cut to the room given still ends in a NUL and says how long it is. */
    char small[8];
    /* The return value is the full length, 27 for the whole message, although the 8-byte buffer
       takes 7 characters and the NUL. A caller can compare it with the room to see that the text
       was cut. */
    CHECK(base50_message(BASE50_NOT_A_NUMBER, "12a", 3, BASE50_UTF8, small, sizeof small) == 27 &&
              strcmp(small, "not a d") == 0,
          "cut message '%s'", small);
}

int main(void) {
    check_texts();
    check_total_overflow();
    check_long_utf8();
    check_sizes();
    check_values();
    check_arrays();
    check_utf32();
    check_names();
    if (failures == 0) printf("C interface: all checks passed (kernel %s)\n", base50_kernel());
    /* The exit code is what a test runner sees, so a single failed check makes the whole program
       fail. */
    return failures == 0 ? 0 : 1;
}
