// SPDX-License-Identifier: MIT
// UTF-8 and the two non-ASCII symbols, against a byte-by-byte reading of the same rule.
#include "text_encoding.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "conversion.hpp"
#include "test_support.h"

using namespace base50_internal;

namespace {

// One byte at a time: "œ" and "«" become their symbols, ASCII stays, anything else is 0x80.
std::string PlainUtf8ToSingleByte(std::string_view text) {
    std::string bytes;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const std::string_view rest = text.substr(index);
        if (static_cast<unsigned char>(text[index]) < 0x80) {
            bytes += text[index];
        } else if (rest.starts_with("\xC5\x93")) {
            bytes += '\x9C';
            ++index;
        } else if (rest.starts_with("\xC2\xAB")) {
            bytes += '\xAB';
            ++index;
        } else {
            bytes += '\x80';
        }
    }
    return bytes;
}

}  // namespace

TEST(Utf8ToSingleByte, NamedCases) {
    struct Row {
        std::string utf8;
        std::string bytes;
    };
    const Row rows[] = {
        {"000J@WZ\xC5\x93", "000J@WZ\x9C"},
        {"\xC2\xAB", "\xAB"},
        {"\x9C", "\x80"},          // a raw symbol byte is not UTF-8
        {"\xC5", "\x80"},          // cut short
        {"\xC5\x92", "\x80\x80"},  // another character
        {"\xC3\xA4Z", "\x80\x80Z"},
        {"12345678\xC5\x93"
         "12345678",
         "12345678\x9C"
         "12345678"},
        {"plain ASCII is returned as it is", "plain ASCII is returned as it is"},
    };
    std::string scratch;
    for (const auto& row : rows) EXPECT_EQ(Utf8ToSingleByte(row.utf8, scratch), row.bytes) << row.utf8;
}

TEST(Utf8ToSingleByte, MatchesThePlainRuleOnRandomText) {
    const std::string pieces[] = {"0",    "Z",    "}",    "\n",   "\r",           "\xC5\x93",         "\xC2\xAB",
                                  "\xC5", "\x93", "\xAB", "\xC2", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF"};
    std::mt19937_64 random(1252);
    std::string scratch;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const auto count = static_cast<std::size_t>(random() % 40);
        for (std::size_t piece = 0; piece < count; ++piece) text += pieces[random() % std::size(pieces)];
        ASSERT_EQ(Utf8ToSingleByte(text, scratch), PlainUtf8ToSingleByte(text)) << text;
    }
}

TEST(SymbolsToUtf8InPlace, WidensOnlyTheTwoSymbols) {
    char bytes[16] =
        "0\x9C"
        "1\xAB"
        "Z";
    const std::size_t length = SymbolsToUtf8InPlace(bytes, 5);
    EXPECT_EQ(std::string(bytes, length),
              "0\xC5\x93"
              "1\xC2\xAB"
              "Z");
    char ascii[16] = "000000HZ";
    EXPECT_EQ(SymbolsToUtf8InPlace(ascii, 8), 8u);
    EXPECT_EQ(std::string(ascii, 8), "000000HZ");
}

TEST(Windows1252, RoundTripsEveryByteAndRefusesWhatItCannotHold) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
    EXPECT_EQ(base50_internal::ToWindows1252(base50_internal::FromWindows1252(bytes)), bytes);
    for (const base50_internal::WideSymbol& symbol : base50_internal::kWideSymbols)
        EXPECT_EQ(base50_internal::FromWindows1252(symbol.byte), symbol.character);
    // A fullwidth digit, a CJK character and a lone surrogate are no digits; "ä" is its byte.
    EXPECT_EQ(base50_internal::ToWindows1252(std::u16string_view(u"\uFF11\u4E00\u00E4")), std::string("??\xE4"));
    EXPECT_EQ(base50_internal::ToWindows1252(char32_t{0xD800}), '?');
    // U+009C, a C1 control pasted after a code, is not "œ" (whose Windows-1252 byte is 0x9C):
    // the window's code field holds no symbol there, so the code decodes to -1.
    const std::string pasted = base50_internal::ToWindows1252(std::u16string_view(u"HZ\u009C"));
    EXPECT_EQ(pasted, "HZ?");
    EXPECT_EQ(TotalDecoded(pasted), "-1");
}
