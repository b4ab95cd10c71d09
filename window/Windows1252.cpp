// SPDX-License-Identifier: MIT
// Windows-1252 by table: 0x00-0x7F and 0xA0-0xFF are the same code points; 0x80-0x9F differ.
#include "Windows1252.h"

#include <array>

namespace {

constexpr char kUnmappable = '?';

// Code points of the bytes 0x80 to 0x9F; the unassigned ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kCodePointsFrom0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char ToWindows1252(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    if (unit > 0x2122) return kUnmappable;  // past the last code point of the table
    for (std::size_t index = 0; index < kCodePointsFrom0x80.size(); ++index)
        if (kCodePointsFrom0x80[index] == unit) return static_cast<char>(0x80 + index);
    return kUnmappable;
}

std::string ToWindows1252(std::u16string_view text) {
    std::string bytes(text.size(), '\0');
    for (std::size_t index = 0; index < text.size(); ++index) bytes[index] = ToWindows1252(text[index]);
    return bytes;
}

char16_t FromWindows1252(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && value < 0xA0 ? kCodePointsFrom0x80[value - 0x80u] : char16_t{value};
}

std::u16string FromWindows1252(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t index = 0; index < bytes.size(); ++index) text[index] = FromWindows1252(bytes[index]);
    return text;
}
