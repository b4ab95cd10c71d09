// SPDX-License-Identifier: MIT
// UTF-8 and Windows-1252: readers and tables, and the wide symbols' bytes in each.
#include "text_encoding.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#include "batch.hpp"
#include "conversion.hpp"
#include "swar.h"

namespace base50_internal {
namespace {

// Turns text between UTF-8, Windows-1252 and the UTF-16 or UTF-32 that callers hold. On the way
// in, Utf8ToSingleByte brings UTF-8 to one byte a symbol; on the way out, SymbolsToUtf8InPlace
// widens those bytes again, with tables built from the same kWideSymbols. The two Windows-1252
// directions share one table of code points, indexed one way and searched the other. A character
// without a Windows-1252 byte becomes '?'.
constexpr char kUnmappable = '?';

// Code points of the bytes 0x80 to 0x9F; the unassigned ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kCodePointsFrom0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// ORs all bytes together and tests the high bits once at the end, so byte order does not matter.
// The bytes after the last full word land in the lowest byte of seen. Empty text counts as ASCII.
bool AllAscii(std::string_view text) {
    std::size_t index = 0;
    std::uint64_t seen = 0;
    for (; index + 8 <= text.size(); index += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + index, sizeof word);
        seen |= word;
    }
    for (; index < text.size(); ++index) seen |= static_cast<unsigned char>(text[index]);
    return (seen & detail::kHighBits) == 0;
}

// UTF-8 of the bytes that results hold: ASCII as itself, each wide symbol as its character.
constexpr auto kUtf8Lead = [] {
    // A byte from 0x80 up that is no wide symbol keeps 0 here, so only ASCII and wide symbols can
    // be widened through this table.
    std::array<char, 256> lead{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) lead[byte] = static_cast<char>(byte);
    for (const WideSymbol& symbol : kWideSymbols)
        lead[static_cast<unsigned char>(symbol.byte)] = Utf8Lead(symbol.character);
    return lead;
}();
constexpr auto kUtf8Trail = [] {
    std::array<char, 256> trail{};
    for (const WideSymbol& symbol : kWideSymbols)
        trail[static_cast<unsigned char>(symbol.byte)] = Utf8Trail(symbol.character);
    return trail;
}();

}  // namespace

// Returns 0 for empty, malformed or cut-off text, looking only at the first character. E2 82 AC
// gives 3: the lead sets the length, 82 is within 80 to BF, and AC has the form of a trail byte.
std::size_t Utf8CharacterLength(std::string_view Text) noexcept {
    if (Text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(Text[0]);
    // 80 to BF are trail bytes, C0 and C1 could only start overlong forms, and F5 upwards would
    // pass U+10FFFF, so none of them can lead.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 1) return 1;
    // Must come before the reads below, which rely on length bytes being there.
    if (length == 0 || length > Text.size()) return 0;
    // The second byte's range is narrower after four leads: E0 and F0 would otherwise allow
    // overlong forms, ED the surrogates, F4 code points past U+10FFFF.
    const auto second = static_cast<unsigned char>(Text[1]);
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return 0;
    for (std::size_t index = 2; index < length; ++index)
        if ((static_cast<unsigned char>(Text[index]) & 0xC0) != 0x80) return 0;
    return length;
}

bool IsUtf8Symbol(char Lead, char Trail) noexcept { return WideSymbolOfUtf8(Lead, Trail) != '\0'; }

// A match on the lead alone does not make a symbol; IsUtf8Symbol needs the trail byte as well.
bool IsUtf8LeadOfSymbol(char Byte) noexcept {
    for (const WideSymbol& symbol : kWideSymbols)
        if (Byte == Utf8Lead(symbol.character)) return true;
    return false;
}

// Out needs room for Text.size() bytes and must not overlap Text. The output never gets ahead of
// the input, so the eight-byte copies stay within that room too.
std::size_t Utf8ToSingleByteTo(std::string_view Text, char* Out) noexcept {
    char* const start = Out;
    std::size_t index = 0;
    while (index < Text.size()) {
        // ASCII goes eight bytes at a time, up to the next byte with its high bit set.
        if (index + 8 <= Text.size()) {
            const std::uint64_t word = LoadLittleEndian(Text.data() + index);
            // Copies all eight bytes before knowing how many are ASCII; those past the ASCII run
            // are overwritten later or lie beyond the returned length.
            std::memcpy(Out, Text.data() + index, sizeof word);
            const std::size_t ascii = detail::FirstMarked(word & detail::kHighBits);
            Out += ascii;
            index += ascii;
            if (ascii == 8) continue;
        }
        const char byte = Text[index];
        // At the end of the text, '\0' stands in for the missing trail byte, so a lone lead byte
        // is not read past the end.
        const char next = index + 1 < Text.size() ? Text[index + 1] : '\0';
        const char symbol = WideSymbolOfUtf8(byte, next);
        const bool ascii = static_cast<unsigned char>(byte) < 0x80;
        *Out++ = symbol != '\0' ? symbol : ascii ? byte : kNeitherDigitNorSymbol;
        // A character that is no wide symbol advances one byte at a time, so a three-byte
        // character leaves three kNeitherDigitNorSymbol bytes.
        index += symbol != '\0' ? 2 : 1;
    }
    return static_cast<std::size_t>(Out - start);
}

// The result views Text itself when that is all ASCII and Scratch otherwise, so both must outlive
// it unchanged.
std::string_view Utf8ToSingleByte(std::string_view Text, std::string& Scratch) {
    if (AllAscii(Text)) return Text;
    Scratch.resize(Text.size());
    return std::string_view(Scratch.data(), Utf8ToSingleByteTo(Text, Scratch.data()));
}

// Count must not exceed CodeLength, or widened overflows, and Bytes needs room for the longer
// result: 8 bytes with two wide symbols become 10.
std::size_t SymbolsToUtf8InPlace(char* Bytes, std::size_t Count) noexcept {
    if (AllAscii(std::string_view(Bytes, Count))) return Count;
    // Each byte becomes its lead byte and, for the two wide symbols, a trail byte; no branches,
    // since about a third of all codes hold a wide symbol.
    char widened[2 * CodeLength];
    std::size_t length = 0;
    for (std::size_t index = 0; index < Count; ++index) {
        const auto byte = static_cast<unsigned char>(Bytes[index]);
        widened[length] = kUtf8Lead[byte];
        widened[length + 1] = kUtf8Trail[byte];
        // Adds 2 for a byte with its high bit set and 1 for ASCII, whose zero trail is then
        // overwritten by the next lead or left out of the copy.
        length += 1 + (byte >> 7);
    }
    std::memcpy(Bytes, widened, length);
    return length;
}

char ToWindows1252(char32_t Character) noexcept {
    // 0x80 to 0x9F do not pass through: U+0081 is found in the table, but U+0080 is not and gives
    // '?'. U+2022 is at index 21 and gives 0x95.
    if (Character < 0x80 || (Character >= 0xA0 && Character <= 0xFF)) return static_cast<char>(Character);
    if (Character > 0x2122) return kUnmappable;  // past the last code point of the table
    for (std::size_t index = 0; index < kCodePointsFrom0x80.size(); ++index)
        if (kCodePointsFrom0x80[index] == Character) return static_cast<char>(0x80 + index);
    return kUnmappable;
}

char16_t FromWindows1252(char Byte) noexcept {
    const auto value = static_cast<unsigned char>(Byte);
    return value >= 0x80 && value < 0xA0 ? kCodePointsFrom0x80[value - 0x80u] : char16_t{value};
}

// Length counts bytes, and a partial unit at the end is ignored. A unit writes at most four bytes,
// so Length bytes of room are enough; no NUL is added.
std::size_t Utf32ToUtf8(const char* Text, std::size_t Length, char* Out) noexcept {
    const char* const item = Text;
    const std::size_t length = Length;
    char* out = Out;
    char* const start = out;
    for (std::size_t index = 0; index < length / sizeof(char32_t); ++index) {
        const char32_t unit = Utf32UnitAt(item, index);
        if (unit == 0) break;
        // U+20AC takes the three-byte branch and gives E2 82 AC. Surrogates and values past
        // U+10FFFF give FF, which never occurs in UTF-8, so they stay invalid for later readers.
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | (unit >> 6));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (unit < 0x10000 && (unit < 0xD800 || unit > 0xDFFF)) {
            *out++ = static_cast<char>(0xE0 | (unit >> 12));
            *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (unit >= 0x10000 && unit < 0x110000) {
            *out++ = static_cast<char>(0xF0 | (unit >> 18));
            *out++ = static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            *out++ = '\xFF';
        }
    }
    return static_cast<std::size_t>(out - start);
}

std::string ToWindows1252(std::u16string_view Text) {
    std::string bytes(Text.size(), '\0');
    // Works by UTF-16 unit, so a surrogate pair becomes two '?'.
    for (std::size_t index = 0; index < Text.size(); ++index) bytes[index] = ToWindows1252(char32_t{Text[index]});
    return bytes;
}

std::u16string FromWindows1252(std::string_view Bytes) {
    std::u16string text(Bytes.size(), u'\0');
    for (std::size_t index = 0; index < Bytes.size(); ++index) text[index] = FromWindows1252(Bytes[index]);
    return text;
}

}  // namespace base50_internal
