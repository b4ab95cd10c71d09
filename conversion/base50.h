// SPDX-License-Identifier: MIT
// base50: conversion between decimal numbers and base-50 codes, on single-byte text.
//
// Text is single-byte text held in std::string / std::string_view. The code alphabet is
// defined on bytes: symbol 39 is the byte 0x9C ("œ" in Windows-1252) and symbol 46 is 0xAB ("«").
// Values are IEEE doubles holding whole numbers; every step that builds a value is formed in
// extended precision (64-bit significand) and rounded once to double, ties to even.
//
// Invalid text is not an error: it converts to fixed results. The only exception any function
// here throws is FloatingPointError, and then the conversion produces nothing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace base50 {

// The 50 symbols; a symbol's index is its digit value.
inline constexpr std::string_view CodeAlphabet{"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#\x9C-$%_()\xAB&{}", 50};

// The two symbols outside ASCII: their bytes in the alphabet, and the characters those bytes are
// in Windows-1252 and so in Unicode text ("œ" and "«"). Text in other encodings maps through these.
struct WideSymbol {
    char byte;
    char32_t character;
};
inline constexpr WideSymbol WideSymbols[] = {{'\x9C', U'\u0153'}, {'\xAB', U'\u00AB'}};

// A wide symbol's character in UTF-8: both lie below U+0800, so two bytes, a lead and a trail.
constexpr char Utf8Lead(char32_t Character) { return static_cast<char>(0xC0 | (Character >> 6)); }
constexpr char Utf8Trail(char32_t Character) { return static_cast<char>(0x80 | (Character & 0x3F)); }

// The symbol byte of a wide symbol's two UTF-8 bytes, or 0 when they are neither.
//   ('\xC5', '\x93') -> '\x9C',  ('\xC2', '\xAB') -> '\xAB',  ('\xC3', '\xA4') -> 0
constexpr char WideSymbolOfUtf8(char Lead, char Trail) {
    for (const WideSymbol& symbol : WideSymbols)
        if (Lead == Utf8Lead(symbol.character) && Trail == Utf8Trail(symbol.character)) return symbol.byte;
    return '\0';
}

// Number of symbols the encoder writes.
inline constexpr int CodeLength = 8;

inline constexpr std::string_view kOverflowMessage = "Floating point overflow";
inline constexpr std::string_view kInvalidOperationMessage = "Invalid floating point operation";

// An arithmetic trap: a value passed the largest double (Overflow), or an operation had no
// valid result (InvalidOperation). Callers tell the two apart by kind(); what() is the kind's
// fixed message, kOverflowMessage or kInvalidOperationMessage.
class FloatingPointError : public std::runtime_error {
public:
    enum class Kind : std::uint8_t { Overflow, InvalidOperation };

    explicit FloatingPointError(Kind kind) : std::runtime_error(std::string(MessageOf(kind))), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

    static constexpr std::string_view MessageOf(Kind kind) {
        return kind == Kind::Overflow ? kOverflowMessage : kInvalidOperationMessage;
    }

private:
    Kind kind_;
};

// Index 0..49 of a byte in CodeAlphabet, or -1 when the byte is not a symbol.
//   '0' -> 0, 'Z' -> 35, '\x9C' -> 39, '\xAB' -> 46, 'h' -> -1, ' ' -> -1
int SymbolIndex(char Byte);

// The two defined operations that split a value into its last base-50 digit and the rest. The
// encoder gets the same digits by exact integer arithmetic (and so for every whole double);
// these two stay public as the defined rule, and the tests check the encoder against them.
// Both take a whole, non-negative Value and a whole Divisor from 1 to 256 (the system uses 50);
// anything else traps as an invalid operation.

// Value / Divisor in extended precision, truncated toward zero, rounded to double.
//   IntQuotient(885, 50) -> 17
double IntQuotient(double Value, double Divisor);

// Value - Divisor * IntQuotient(Value, Divisor) in extended precision, rounded to the nearest
// whole number; the low 32 bits of that as a 64-bit integer. Exact (0..49 for divisor 50) up to
// 50 * 2^53; above, the rounded quotient can push it out of range:
//   IntRemainder(885, 50) -> 35,  IntRemainder(450359962737049664, 50) -> 64
// Throws FloatingPointError (invalid operation) when the magnitude reaches 2^63 or it is NaN.
std::int32_t IntRemainder(double Value, double Divisor);

// The decimal value of Text, or 0 when any byte scanned is not '0'..'9'. Scanning stops at
// the first non-digit. Each digit folds in as value * 10 + digit, rounded once to double.
//   "885" -> 885,  "" -> 0,  "12a" -> 0,  "9007199254740993" -> 9007199254740992
// Throws FloatingPointError (overflow) when the value passes the largest double.
double DigitsToNumber(std::string_view Text);

// The last SymbolCount base-50 digits of the whole number Value, as symbols, most significant
// first: the base-50 notation of Value mod 50^SymbolCount, padded with '0'. Exact for every
// whole double. "" when SymbolCount <= 0.
//   (8, 885) -> "000000HZ",  (8, 39062500000885) -> "000000HZ",  (2, 885) -> "HZ"
// Throws FloatingPointError (invalid operation) when Value is negative, fractional or not finite.
std::string NumberToCode(int SymbolCount, double Value);

// NumberToCode(CodeLength, DigitsToNumber(Text)).
//   "885" -> "000000HZ",  "123456789" -> "000J@WZ\x9C",  "12a" -> "00000000"
// Throws FloatingPointError (overflow) only; every other text gives 8 symbols.
std::string EncodeNumberText(std::string_view Text);

// The base-50 value of Text, or -1 when any byte scanned is not a symbol. Scanning stops at
// the first non-symbol. Each symbol folds in as value * 50 + index, rounded once to double.
//   "000000HZ" -> 885,  "HZ" -> 885,  "" -> 0,  "000000hz" -> -1
// Throws FloatingPointError (overflow) when the value passes the largest double.
double CodeToNumber(std::string_view Text);

// The reading of DigitsToNumber and CodeToNumber for text that arrives in pieces, such as a
// line too long to hold at once: fold the pieces in order, and FoldedNumber / FoldedCode give
// what DigitsToNumber / CodeToNumber give for the whole text. Each piece is read once, front to
// back, so any length takes linear time and no memory. Use one kind of fold per state.
//   FoldDigits(s, "88"); FoldDigits(s, "5")  -> FoldedNumber(s) == 885
//   FoldSymbols(s, "0h"); FoldSymbols(s, "Z") -> s.invalid, FoldedCode(s) == -1
struct PositionalFold {
    std::uint64_t exact = 0;  // the value while below 2^53, where integers are exact
    double value = 0;         // the value once `wide`
    bool wide = false;
    bool invalid = false;  // a byte outside the alphabet was read; later bytes are not
};

// Throw FloatingPointError (overflow) when the value passes the largest double; the state is
// then of no further use.
void FoldDigits(PositionalFold& State, std::string_view Piece);
void FoldSymbols(PositionalFold& State, std::string_view Piece);
double FoldedNumber(const PositionalFold& State);  // 0 when invalid
double FoldedCode(const PositionalFold& State);    // -1 when invalid

// Value as decimal text:
//   below 10^18           exact digits                        885 -> "885",  -1 -> "-1"
//   10^18 up to 2^120     18 significant digits, then zeros   3487723214285714432 -> "3487723214285714430"
//   2^120 and up          10 characters, sign or blank first  2.4e37 -> " 2.4E+0037"
// A fraction is rounded to the nearest whole number; NaN and infinities give "NAN", "INF", "-INF".
std::string NumberToDecimalText(double Value);

// NumberToDecimalText(CodeToNumber(Text)).
//   "000000HZ" -> "885",  "000000hz" -> "-1",  "1" + 22 * "0" -> " 2.4E+0037"
// Throws FloatingPointError (overflow) only.
std::string DecodeCodeText(std::string_view Text);

// The same conversions for batch use, written into a caller's buffer with nothing allocated.
// EncodeNumberTextTo and NumberToCodeTo (NumberToCode(CodeLength, Value)) write exactly
// CodeLength bytes. The decimal forms need a buffer of
// kMaxDecimalTextLength bytes, of which they may scribble on all, and return how many bytes
// the text has. They throw as their string forms do.
inline constexpr std::size_t kMaxDecimalTextLength = 40;
void EncodeNumberTextTo(std::string_view Text, char* Code);
void NumberToCodeTo(double Value, char* Code);
std::size_t NumberToDecimalTextTo(double Value, char* Number);
std::size_t DecodeCodeTextTo(std::string_view Text, char* Number);

// Whole lines at a time, for batch use: converts the lines at the start of Lines that have the
// common shape, writing each result line straight into Out. A common line is, before its LF
// or CRLF,
//   EncodeCommonLines: 1 to 14 digits with a value below 50^8 (the numbers a code holds),
//   DecodeCommonLines: 1 to 8 symbols,
// and gives EncodeNumberText / DecodeCodeText of it and an LF. WideSymbols are single bytes in
// the lines read and written, or with Utf8 their characters in UTF-8 (where a lone 0x9C or 0xAB
// is no symbol). Stops before the first line of another shape (or one without its line end),
// and after MaxLines lines; Out needs CommonLinesRoom(MaxLines) bytes. Nothing throws.
//   Encode "885\n12a\n" -> Out "000000HZ\n", Consumed 4, Written 9, Lines 1
enum class SymbolBytes : std::uint8_t { SingleByte, Utf8 };
struct CommonLines {
    std::size_t Consumed = 0;  // bytes of Lines, line ends included
    std::size_t Written = 0;   // bytes of Out
    std::size_t Lines = 0;
};
constexpr std::size_t CommonLinesRoom(std::size_t MaxLines) { return MaxLines * 17 + 16; }
CommonLines EncodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out);
CommonLines DecodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out);

// True when every byte is '0'..'9' (the empty text too): the texts DigitsToNumber reads as written.
bool IsDigitText(std::string_view Text);

// True when every byte is a symbol (the empty text too): the texts CodeToNumber reads as written.
bool IsCodeText(std::string_view Text);

// What a key typed into the number field inserts: digits and backspace (8) pass, all else gives 0.
char FilterNumberKey(char Key);

// What a key typed into the code field inserts: digits and backspace pass, 'a'..'z' become
// 'A'..'Z', all else gives 0 (uppercase letters and punctuation symbols included).
char FilterCodeKey(char Key);

}  // namespace base50
