/* SPDX-License-Identifier: MIT */
/*
 * base50: decimal numbers to base-50 codes and back, for C11 and C++.
 *
 * A code is written with 50 symbols, 0-9, A-Z and !@#œ-$%_()«&{}; a symbol's position is its
 * digit value. The encoder always writes 8 symbols (BASE50_CODE_LENGTH), the decoder reads
 * codes of any length.
 *
 * Two rule sets:
 *   exact  one or more digits (or symbols), blanks (space, tab) around allowed, with a value
 *          below 50^8: what converts exactly both ways. Anything else is refused with a status.
 *   total  every text gives a result: text that is not a number encodes as "00000000", text
 *          that is not a code decodes as "-1", a long number keeps its last 8 symbols, a long
 *          code is rounded as a double. Only a value past the largest double is refused
 *          (BASE50_OVERFLOW).
 *
 * Text in and out is UTF-8 (BASE50_UTF8), where "œ" and "«" are two bytes each, or
 * Windows-1252 (BASE50_WINDOWS_1252), one byte each (0x9C and 0xAB). Texts are given as a
 * pointer and a length and need not end in NUL; results are written NUL-terminated into the
 * caller's buffer, whose room the BASE50_*_ROOM constants give. Nothing allocates, prints or
 * aborts, and every function is thread-safe and reentrant.
 */
#ifndef BASE50_BASE50_H
#define BASE50_BASE50_H

#include <stddef.h>
#include <stdint.h>

#include "code_format.h"

#if defined(_WIN32) && !defined(BASE50_STATIC)
#ifdef BASE50_BUILDING
#define BASE50_API __declspec(dllexport)
#else
#define BASE50_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define BASE50_API __attribute__((visibility("default")))
#else
#define BASE50_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Why a text or value gives no result. The numbers are stable. */
typedef enum base50_status {
    BASE50_OK = 0,
    BASE50_NOT_A_NUMBER = 1,     /* not one or more digits, blanks around allowed */
    BASE50_NOT_A_CODE = 2,       /* not one or more symbols, blanks around allowed */
    BASE50_TOO_BIG = 3,          /* not below 50^8, so its code would wrap or its number round */
    BASE50_OVERFLOW = 4,         /* past the largest double */
    BASE50_INVALID_OPERATION = 5 /* an arithmetic operation with no valid result */
} base50_status;

/* How text is held. BASE50_UTF32 is for the array forms' slots only (numpy's `U` columns): each
 * character a 32-bit code unit in the machine's byte order, `width` counted in bytes. Functions
 * of one item refuse it with BASE50_INVALID_OPERATION, except base50_message, which quotes an
 * item of UTF-32 code units.
 *   base50_encode("885", 3, BASE50_UTF32, code) -> {BASE50_INVALID_OPERATION, 0} */
typedef enum base50_encoding { BASE50_UTF8 = 0, BASE50_WINDOWS_1252 = 1, BASE50_UTF32 = 2 } base50_encoding;

/* What one conversion gave: its status, and the bytes written before the NUL (0 unless OK). */
typedef struct base50_result {
    base50_status status;
    size_t length;
} base50_result;

/* What an array conversion gave: the status of the first refused item and its index, or
 * BASE50_OK and the item count when none was refused. */
typedef struct base50_array_result {
    base50_status status;
    size_t index;
} base50_array_result;

/* The library's version, "MAJOR.MINOR.PATCH", of the library loaded (not of the header: the
 * headers' own is in base50/version.h, BASE50_VERSION_MAJOR and the rest).
 *   base50_version() -> "1.4.2" for release 1.4.2 */
BASE50_API const char* base50_version(void);

/* The kernel in use on this processor, which converts whole blocks of lines (base50-cli's
 * input) and the array forms' columns: "avx512", "avx2", "sse2" (amd64), "neon" (arm64) or
 * "plain". BASE50_KERNEL=name in the environment picks one the processor has; a name it lacks
 * picks the fastest it has.
 *   base50_kernel() -> "sse2" */
BASE50_API const char* base50_kernel(void);

/* The status's stable short name, for programs to test; "unknown" for no status.
 *   base50_status_name(BASE50_NOT_A_NUMBER) -> "not_a_number" */
BASE50_API const char* base50_status_name(base50_status status);

/* The message for an item refused with `status`, quoting the item without the blanks before it,
 * control bytes (and bytes that are not UTF-8, in UTF-8) shown as '?', and cut after 40
 * characters with "...". Writes at most `room` bytes with the NUL (BASE50_MESSAGE_ROOM is
 * always enough) and returns the message's length.
 *   (BASE50_NOT_A_NUMBER, "12a")          -> "not a decimal number: '12a'"
 *   (BASE50_TOO_BIG, "39062500000000")    -> "too big for 8 symbols: '39062500000000'"
 *   (BASE50_OVERFLOW, any item)           -> "Floating point overflow" */
BASE50_API size_t base50_message(base50_status status, const char* item, size_t length, base50_encoding encoding,
                                 char* out, size_t room);

/* Exact rules. A number's decimal text to its code (BASE50_CODE_ROOM bytes at `code`).
 *   "885" -> "000000HZ",  " 123456789 " -> "000J@WZœ",  "12a" -> BASE50_NOT_A_NUMBER,
 *   "39062500000000" -> BASE50_TOO_BIG */
BASE50_API base50_result base50_encode(const char* number, size_t length, base50_encoding encoding, char* code);

/* Exact rules. A code to its number's decimal text (BASE50_NUMBER_ROOM bytes at `number`).
 *   "000000HZ" -> "885",  "HZ" -> "885",  "hz" -> BASE50_NOT_A_CODE,
 *   "100000000" -> BASE50_TOO_BIG */
BASE50_API base50_result base50_decode(const char* code, size_t length, base50_encoding encoding, char* number);

/* A whole number below 50^8 to its code (BASE50_CODE_ROOM bytes at `code`).
 *   885 -> "000000HZ",  39062500000000 -> BASE50_TOO_BIG */
BASE50_API base50_result base50_encode_value(uint64_t value, base50_encoding encoding, char* code);

/* Exact rules. A code to its value at `value` (left as it was unless OK).
 *   "000000HZ" -> 885,  "" -> BASE50_NOT_A_CODE */
BASE50_API base50_result base50_decode_value(const char* code, size_t length, base50_encoding encoding,
                                             uint64_t* value);

/* Exact rules. A number's decimal text to its value at `value` (left as it was unless OK):
 * what base50_encode reads, for programs that keep the value.
 *   " 885" -> 885,  "-1" -> BASE50_NOT_A_NUMBER */
BASE50_API base50_result base50_parse_number(const char* number, size_t length, base50_encoding encoding,
                                             uint64_t* value);

/* Total rules. Any text to a code (BASE50_CODE_ROOM bytes at `code`).
 *   "885" -> "000000HZ",  "12a" -> "00000000",  "" -> "00000000",  400 nines -> BASE50_OVERFLOW */
BASE50_API base50_result base50_encode_number_text(const char* text, size_t length, base50_encoding encoding,
                                                   char* code);

/* Total rules. Any text to a number's decimal text (BASE50_NUMBER_ROOM bytes at `number`).
 *   "000000HZ" -> "885",  "000000hz" -> "-1",  "1" and 22 "0" -> " 2.4E+0037" */
BASE50_API base50_result base50_decode_code_text(const char* text, size_t length, base50_encoding encoding,
                                                 char* number);

/* Arrays, for columns. Codes are written BASE50_CODE_LENGTH bytes each, one after another with
 * no NUL, in Windows-1252 (a symbol a byte). Texts are read from fixed-width slots of `width`
 * bytes, each ending at its first NUL or at the slot's end (as numpy keeps bytes): in UTF-8,
 * Windows-1252, or with BASE50_UTF32 as numpy's `U` items (a slot ends at its first NUL code
 * unit; `width` is 4 times numpy's characters). With
 * `refused` NULL, conversion stops at the first refused item; with `refused` (room for `count`
 * bytes) every item is converted, each refused one marked 1 (others 0) and its output zeroed.
 *   values {885, 50^8} -> codes "000000HZ", then refused: {BASE50_TOO_BIG, index 1} */
BASE50_API base50_array_result base50_encode_values(const uint64_t* values, size_t count, char* codes,
                                                    unsigned char* refused);

/* Exact rules on an array of decimal texts; codes as base50_encode_values writes them.
 *   slots "885\0", "12a\0" (width 4) -> {BASE50_NOT_A_NUMBER, index 1}
 *   slots U"885", U"12" (BASE50_UTF32, width 12) -> codes "000000HZ0000000C", {BASE50_OK, index 2} */
BASE50_API base50_array_result base50_encode_texts(const char* numbers, size_t width, size_t count,
                                                   base50_encoding encoding, char* codes, unsigned char* refused);

/* Exact rules on an array of codes, to values.
 *   slots "HZ", "0}" (width 2) -> values {885, 49}, {BASE50_OK, index 2}
 *   slots U"HZ\0\0", U"\u0153" (BASE50_UTF32, width 16) -> values {885, 39}, {BASE50_OK, index 2} */
BASE50_API base50_array_result base50_decode_texts(const char* codes, size_t width, size_t count,
                                                   base50_encoding encoding, uint64_t* values, unsigned char* refused);

#ifdef __cplusplus
}
#endif

#endif
