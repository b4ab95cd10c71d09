// SPDX-License-Identifier: MIT
// base50: conversion between decimal numbers and base-50 codes, on single-byte text.
//
// Text is single-byte text held in std::string / std::string_view. The code alphabet is
// defined on bytes: symbol 39 is the byte 0x9C ("œ" in Windows-1252) and symbol 46 is 0xAB ("«").
// Values are IEEE doubles holding whole numbers; every step that builds a value is formed in
// extended precision (64-bit significand) and rounded once to double, ties to even.
//
// Two rule sets read text. The total rules give every text a result (text that is not a number
// encodes as "00000000", text that is not a code decodes as -1) and fail only past the largest
// double. The exact rules take only what converts exactly both ways (one or more digits or
// symbols, blanks around allowed, a value below 50^8). Both return a refusal as a base50_status,
// and nothing here throws: a front end that wants an exception makes one from the status.
//
// The library's own C++, for its C interface and the project's programs that link the static
// archive; never installed (base50/base50.hpp is the C++ layer others get, over the C
// functions). batch.hpp adds whole blocks of lines, the folds of text in pieces and the rules
// on text in pieces (PieceReader), text_encoding.hpp the encodings.
#pragma once

#include <base50/base50.h>
#include <base50/code_format.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace base50_internal {

// Constants are named kX, but for the code format's own two, CodeAlphabet and CodeLength, which
// keep the names the format is known by.

// The 50 symbols; a symbol's index is its digit value.
inline constexpr std::string_view CodeAlphabet{"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#\x9C-$%_()\xAB&{}", 50};

// The wide symbols, the two outside ASCII: their bytes in the alphabet, and the characters those
// bytes are in Windows-1252 and so in Unicode text ("œ" and "«"). Text in other encodings maps
// through these. ("Wide" means this and nothing else in the library.)
struct WideSymbol {
    char byte;
    char32_t character;
};
inline constexpr WideSymbol kWideSymbols[] = {{'\x9C', U'\u0153'}, {'\xAB', U'\u00AB'}};

// Number of symbols the encoder writes.
inline constexpr int CodeLength = BASE50_CODE_LENGTH;

// The words for the two arithmetic refusals.
inline constexpr std::string_view kOverflowMessage = "Floating point overflow";
inline constexpr std::string_view kInvalidOperationMessage = "Invalid floating point operation";

// Why a text or value gives no result is the C interface's own base50_status (BASE50_OK,
// BASE50_NOT_A_NUMBER, ...): one name and one number for each refusal, inside and out.

// What a conversion into a caller's buffer gave: its status and the bytes written (0 unless Ok).
struct Result {
    base50_status status = BASE50_OK;
    std::size_t length = 0;
    constexpr bool ok() const noexcept { return status == BASE50_OK; }
};

// The decimal value of Text, or 0 when any byte scanned is not '0'..'9'. Scanning stops at
// the first non-digit. Each digit folds in as value * 10 + digit, rounded once to double.
//   "885" -> 885,  "" -> 0,  "12a" -> 0,  "9007199254740993" -> 9007199254740992
// Infinity when the value passes the largest double (the overflow; later bytes are not read).
double DigitsToNumber(std::string_view Text) noexcept;

// The last CodeLength base-50 digits of the whole number Value, as symbols at Code, most
// significant first: the base-50 notation of Value mod 50^8, padded with '0'. Exact for every
// whole double.
//   885 -> "000000HZ",  39062500000885 -> "000000HZ"
// InvalidOperation, with nothing written, when Value is negative, fractional or not finite.
Result NumberToCodeTo(double Value, char* Code) noexcept;

// NumberToCodeTo(DigitsToNumber(Text)), CodeLength bytes at Code.
//   "885" -> "000000HZ",  "123456789" -> "000J@WZ\x9C",  "12a" -> "00000000"
// Overflow only; every other text gives 8 symbols.
Result EncodeNumberTextTo(std::string_view Text, char* Code) noexcept;

// The base-50 value of Text, or -1 when any byte scanned is not a symbol. Scanning stops at
// the first non-symbol. Each symbol folds in as value * 50 + index, rounded once to double.
//   "000000HZ" -> 885,  "HZ" -> 885,  "" -> 0,  "000000hz" -> -1
// Infinity when the value passes the largest double (the overflow; later bytes are not read).
double CodeToNumber(std::string_view Text) noexcept;

// Room for any decimal text below, and scratch its writers may use: the C interface's room for
// a number, less its NUL. A code (CodeLength bytes) fits too.
inline constexpr std::size_t kNumberRoom = BASE50_NUMBER_ROOM - 1;

// Value as decimal text at Number (kNumberRoom bytes, of which the writer may scribble on all);
// returns its length:
//   below 10^18           exact digits                        885 -> "885",  -1 -> "-1"
//   10^18 up to 2^120     18 significant digits, then zeros   3487723214285714432 -> "3487723214285714430"
//   2^120 and up          10 characters, sign or blank first  2.4e37 -> " 2.4E+0037"
// A fraction is rounded to the nearest whole number; NaN and infinities give "NAN", "INF", "-INF".
std::size_t NumberToDecimalTextTo(double Value, char* Number) noexcept;

// NumberToDecimalTextTo(CodeToNumber(Text)), at Number (kNumberRoom bytes).
//   "000000HZ" -> "885",  "000000hz" -> "-1",  "1" + 22 * "0" -> " 2.4E+0037"
// Overflow only.
Result DecodeCodeTextTo(std::string_view Text, char* Number) noexcept;

// The status's stable short name: "ok", "not_a_number", "not_a_code", "too_big", "overflow",
// "invalid_operation"; "unknown" for a value that is none of them.
std::string_view StatusNameOf(base50_status Outcome) noexcept;

// How text is held: UTF-8, where the wide symbols are two bytes each, or Windows-1252, where
// every character is a byte.
enum class TextEncoding : std::uint8_t { Utf8, Windows1252 };

enum class Direction : std::uint8_t { Encode, Decode };
enum class RuleSet : std::uint8_t { Exact, Total };

// A message quotes at most this many characters of its item.
inline constexpr std::size_t kQuotedCharacters = 40;

// The message for an item refused with Outcome, quoting the item (in Encoding) without the
// blanks before it, control bytes and malformed UTF-8 shown as '?', cut after 40 characters:
//   (NotANumber, "12a") -> "not a decimal number: '12a'"
//   (TooBig, "39062500000000") -> "too big for 8 symbols: '39062500000000'"
//   (Overflow, any) -> "Floating point overflow"
std::string MessageText(base50_status Outcome, std::string_view Item, TextEncoding Encoding);

// The same message written at Out (kMessageRoom bytes), ending in a NUL; returns its length.
inline constexpr std::size_t kMessageRoom = BASE50_MESSAGE_ROOM;
std::size_t MessageTo(base50_status Outcome, std::string_view Item, TextEncoding Encoding, char* Out) noexcept;

// Blanks around an item under the exact rules.
constexpr bool IsBlank(char Byte) { return Byte == ' ' || Byte == '\t'; }

// One single-byte text by a rule set, written at Out (kNumberRoom bytes) as single-byte text:
// a code of CodeLength bytes, or a decimal text.
//   (Encode, Exact, " 885 ") -> "000000HZ"     (Encode, Exact, "12a") -> NotANumber
//   (Encode, Total, "12a") -> "00000000"      (Decode, Exact, "000000hz") -> NotACode
//   (Decode, Total, "000000hz") -> "-1"       (Decode, Exact, "100000000") -> TooBig
Result Convert(Direction Way, RuleSet Rules, std::string_view Text, char* Out) noexcept;

// The exact rules' value of a number's text or a code, with no text round trip.
//   ReadExactNumber(" 885") -> 885     ReadExactCode("HZ") -> 885     ReadExactCode("") -> NotACode
base50_status ReadExactNumber(std::string_view Text, std::uint64_t& Value) noexcept;
base50_status ReadExactCode(std::string_view Text, std::uint64_t& Value) noexcept;

// A whole number below 50^8 as its CodeLength symbols at Code; TooBig from 50^8 up.
//   885 -> "000000HZ"
base50_status EncodeValueTo(std::uint64_t Value, char* Code) noexcept;

}  // namespace base50_internal
