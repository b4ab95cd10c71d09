// SPDX-License-Identifier: MIT
// Text encodings, in one place for every program: reading UTF-8, the two wide symbols in UTF-8,
// and Windows-1252, the single-byte text the conversions read.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "conversion.hpp"

namespace base50_internal {

// A byte no symbol, digit or blank is (in either encoding): what a character that is none of
// them becomes in single-byte text, so that its item converts to the fixed results (or is left
// to the general rules by a kernel).
inline constexpr char kNeitherDigitNorSymbol = '\x80';

// The code unit at `index` of a UTF-32 text, in the machine's byte order.
inline char32_t Utf32UnitAt(const char* Text, std::size_t Index) noexcept {
    char32_t unit = 0;
    std::memcpy(&unit, Text + Index * sizeof unit, sizeof unit);
    return unit;
}

// A wide symbol's character in UTF-8: both lie below U+0800, so two bytes, a lead and a trail.
constexpr char Utf8Lead(char32_t Character) { return static_cast<char>(0xC0 | (Character >> 6)); }
constexpr char Utf8Trail(char32_t Character) { return static_cast<char>(0x80 | (Character & 0x3F)); }

// The symbol byte of a wide symbol's two UTF-8 bytes, or 0 when they are neither.
//   ('\xC5', '\x93') -> '\x9C',  ('\xC2', '\xAB') -> '\xAB',  ('\xC3', '\xA4') -> 0
constexpr char WideSymbolOfUtf8(char Lead, char Trail) {
    for (const WideSymbol& symbol : kWideSymbols)
        if (Lead == Utf8Lead(symbol.character) && Trail == Utf8Trail(symbol.character)) return symbol.byte;
    return '\0';
}

// Length of the well-formed UTF-8 character at the start of Text, or 0 when its bytes are not
// one (or Text is empty): no overlong form, no surrogate, nothing past U+10FFFF.
//   "\xC5\x93x" -> 2,  "\xC5x" -> 0,  "a" -> 1,  "\xED\xA0\x80" -> 0,  "\xE0\x80\xAF" -> 0
std::size_t Utf8CharacterLength(std::string_view Text) noexcept;

// UTF-8 text as single-byte text at Out (room for Text.size() bytes); returns its length. ASCII
// stays; "œ" and "«" become their symbol bytes; every other byte (other characters, malformed
// UTF-8) becomes 0x80, which is neither a digit nor a symbol. Line ends stay where they are, so
// a whole block of lines can be mapped at once.   "12œ" -> "12\x9C",  "é1" -> "\x80\x80" "1"
std::size_t Utf8ToSingleByteTo(std::string_view Text, char* Out) noexcept;

// The same, returning Text itself when it is plain ASCII, else a view of Scratch.
std::string_view Utf8ToSingleByte(std::string_view Text, std::string& Scratch);

// True when the two bytes are "œ" or "«" in UTF-8.
bool IsUtf8Symbol(char Lead, char Trail) noexcept;

// True for the first byte of "œ" or "«" in UTF-8: text that ends with it may end inside a symbol.
bool IsUtf8LeadOfSymbol(char Byte) noexcept;

// Rewrites Bytes[0..Count) in place as UTF-8, with 0x9C and 0xAB as "œ" and "«", and returns the
// new length; Bytes must have room for 2 * Count, and Count is at most a code's length.
// Results of the conversions hold no other byte above 0x7F.   "000J@WZ\x9C" -> "000J@WZœ"
std::size_t SymbolsToUtf8InPlace(char* Bytes, std::size_t Count) noexcept;

// A character as its Windows-1252 byte. A character the code page cannot hold (a surrogate
// too) becomes '?', which is neither a digit nor a symbol, so such text converts to the fixed
// results: no best-fit mapping may turn, say, a fullwidth digit into a real one.
//   U+0153 -> 0x9C,  U+00E4 -> 0xE4,  U+FF11 -> '?'
char ToWindows1252(char32_t Character) noexcept;

// The character of a byte (the five unassigned bytes as the C1 controls).   0x9C -> U+0153
char16_t FromWindows1252(char Byte) noexcept;

// A UTF-32 text (`length` bytes, units in the machine's byte order) as UTF-8 at Out (room for
// 4 bytes a unit), up to its first NUL unit; a unit that is no character becomes 0xFF, a byte
// UTF-8 never has. Returns the length written.
std::size_t Utf32ToUtf8(const char* Text, std::size_t Length, char* Out) noexcept;

// The same for whole UTF-16 texts, unit by unit, as toolkits hold text.
std::string ToWindows1252(std::u16string_view Text);
std::u16string FromWindows1252(std::string_view Bytes);

}  // namespace base50_internal
