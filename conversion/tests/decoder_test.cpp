// SPDX-License-Identifier: MIT
// Code text -> decimal text: reading symbols, rendering values, and the overflow trap.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "conversion.hpp"
#include "test_support.h"

using namespace base50_internal;

TEST(CodeToNumber, ReadsSymbolsRoundingEachStep) {
    struct Row {
        std::string text;
        double value;
    };
    // The length is not limited to eight symbols, and an empty text is 0. Nine symbols of 49 make
    // 50^9 - 1, still exact in a double. Ten Z make 69754464285714285, but doubles of that size
    // are 8 apart, so the nearest one, ending in 288, is expected. A blank counts as a non-symbol
    // here and gives -1.
    const Row rows[] = {
        {"000000HZ", 885},
        {"0HZ", 885},
        {"HZ", 885},
        {"", 0},
        {"\x9C", 39},
        {"\xAB", 46},
        {"}}}}}}}}}", 1953124999999999},
        {"ZZZZZZZZZZ", 69754464285714288.0},
        {"000000hz", -1},
        {"000 00HZ", -1},
        {"H\xE4", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CodeToNumber(row.text), row.value);
    }
}

// The 300 symbols after the h would overflow if they were read, so -1 shows that reading ended at
// the h.
TEST(CodeToNumber, StopsAtTheFirstNonSymbol) { EXPECT_EQ(CodeToNumber("1h" + Repeat('}', 300)), -1.0); }

// 50^181 is about 3.3 * 10^307 and still fits a double; 35 times that, which is Z followed by 181
// zeros, does not.
TEST(CodeToNumber, OverflowTraps) {
    for (const std::string& text : {"Z" + Repeat('0', 181), Repeat('}', 200)}) {
        EXPECT_EQ(CodeToNumber(text), kInfinity);
    }
}

TEST(DecodeCodeText, WritesTheDecimalNumber) {
    struct Row {
        std::string text;
        std::string number;
    };
    // These rows run through reading and rendering together. Eleven Z show the 18 significant
    // digits followed by a zero, and 50^22, about 2.4 * 10^37, is past 2^120 and takes the short
    // form. The last row is 50^181, close below the overflow.
    const Row rows[] = {
        {"000000HZ", "885"},
        {"0HZ", "885"},
        {"HZ", "885"},
        {"", "0"},
        {"00000000", "0"},
        {"10", "50"},
        {"100000000", "39062500000000"},
        {"}}}}}}}}", "39062499999999"},
        {"}}}}}}}}}", "1953124999999999"},
        {"\x9C", "39"},
        {"\xAB", "46"},
        {"000J@WZ\x9C", "123456789"},
        {"000000hz", "-1"},
        {"000 00HZ", "-1"},
        {"ZZZZZZZZZZ", "69754464285714288"},
        {"ZZZZZZZZZZZ", "3487723214285714430"},
        {"1" + Repeat('0', 22), " 2.4E+0037"},
        {Repeat('Z', 22), " 1.7E+0037"},
        {"1" + Repeat('0', 181), " 3.3E+0307"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TotalDecoded(row.text), row.number);
    }
}

TEST(DecodeCodeText, OverflowTraps) { EXPECT_EQ(TotalDecoded("Z" + Repeat('0', 181)), "[overflow]"); }

TEST(NumberToDecimalText, RendersEachRange) {
    struct Row {
        double value;
        std::string text;
    };
    // The rows sit at the borders between the forms. Below 10^18 a whole number keeps all its
    // digits. 1100000000000000256 has 19, so the last is rounded away and gives 260 at the end.
    // 2^120 is the first value in the short form, and the double just before it still has its 37
    // digits. In the short form 9.96 rounds to 10.0 and must carry into the exponent, and the
    // leading blank gives way to a minus sign.
    const Row rows[] = {
        {0, "0"},
        {-1, "-1"},
        {885, "885"},
        {999999999999999872.0, "999999999999999872"},
        {1e18, "1000000000000000000"},
        {1100000000000000256.0, "1100000000000000260"},
        {1500000000000000256.0, "1500000000000000260"},
        {1329227995784915725329854470603931648.0, "1329227995784915730000000000000000000"},
        {1329227995784915872903807060280344576.0, " 1.3E+0036"},
        {9.96e37, " 1.0E+0038"},
        {9.94e37, " 9.9E+0037"},
        {-2.4e37, "-2.4E+0037"},
        {DBL_MAX, " 1.8E+0308"},
        {1e100, " 1.0E+0100"},
        {2.5, "3"},
        {HUGE_VAL, "INF"},
        {NAN, "NAN"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Comparing texts lets the NAN row work, as a NaN is not equal to itself.
        EXPECT_EQ(NumberToDecimalText(row.value), row.text);
    }
}

// The rounded forms, from 10^18 up, as the standard library's correctly rounded scientific
// text gives them: 18 significant digits then zeros, or " d.dE+XXXX" from 2^120.
std::string RoundedTextByStandardLibrary(double value) {
    const bool shortForm = value >= 0x1p120;
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, shortForm ? 1 : 17);
    const std::string text(buffer, end.ptr);  // "d.ddde+XX"
    const std::size_t e = text.find('e');
    // stoi takes the plus sign and drops leading zeros, so that the short form can pad the
    // exponent to four digits itself: "+37" becomes "37" and then "0037".
    const std::string exponent = std::to_string(std::stoi(text.substr(e + 1)));
    if (shortForm) return " " + text.substr(0, 3) + "E+" + std::string(4 - exponent.size(), '0') + exponent;
    const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    // The number has exponent + 1 digits, 18 of them already there: exponent 18 adds one zero. The
    // subtraction is unsigned, so an exponent below 17 would wrap around. The smallest value
    // tested, just under 10^18, has exponent 17 and adds none.
    return digits + std::string(std::stoul(exponent) + 1 - digits.size(), '0');
}

// Random whole doubles of every size from 10^18, and the neighbours of each power of ten, where
// rounding carries through a run of nines.
TEST(NumberToDecimalText, RoundsAsTheStandardLibrary) {
    std::vector<double> values;
    // The bound stops the loop before a further multiplication by ten could reach infinity.
    for (double power = 1e18; power < DBL_MAX / 10; power *= 10)
        values.insert(values.end(), {std::nextafter(power, 0.0), power, std::nextafter(power, HUGE_VAL)});
    std::mt19937_64 random(120);
    std::uniform_int_distribution<int> exponent(59, 1023);  // 2^59 < 10^18 < 2^60
    for (int i = 0; i < RandomInputs(200'000); ++i) {
        // The top 52 random bits become a fraction below 1, which fills the whole significand of a
        // number from 1 up to 2. With the largest exponent, 1023, the result is still finite.
        const double value = std::ldexp(1 + std::ldexp(static_cast<double>(random() >> 12), -52), exponent(random));
        // Exponent 59 starts at about 5.8 * 10^17, so part of its values lie below the rounded
        // forms and are dropped.
        if (value >= 1e18) values.push_back(value);
    }
    values.push_back(DBL_MAX);
    for (const double value : values)
        ASSERT_EQ(NumberToDecimalText(value), RoundedTextByStandardLibrary(value)) << value;
}

#ifdef __SIZEOF_INT128__
// From 10^18 to 2^120 the text has as many digits as the number, and differs from it by at
// most half a unit of the 18th significant digit.
TEST(NumberToDecimalText, EighteenSignificantDigitsStayWithinHalfAUnit) {
    // Growing by 37 percent a step covers the range in some 130 values, with varied low digits.
    for (double value = 1e18; value < 0x1p120; value = std::nextafter(value * 1.37, HUGE_VAL)) {
        // Doubles of this size are whole numbers and below 2^120, so the cast loses nothing.
        const auto exact = static_cast<UInt128>(value);
        const std::string text = NumberToDecimalText(value);
        UInt128 read = 0;
        for (const char digit : text) {
            ASSERT_TRUE(digit >= '0' && digit <= '9') << text;
            read = read * 10 + static_cast<unsigned>(digit - '0');
        }
        int digits = 0;
        UInt128 unit = 1;
        for (auto rest = exact; rest != 0; rest /= 10) ++digits;
        // The unit is the weight of the 18th digit: 1 for 18 digits, 10 for 19, 100 for 20.
        for (int i = 18; i < digits; ++i) unit *= 10;
        // Both numbers are unsigned, so the smaller is taken from the larger.
        const auto difference = read > exact ? read - exact : exact - read;
        // Doubling the difference avoids halving the unit. For 1100000000000000256 written with
        // 260 at the end the difference is 4, and 8 is within the unit of 10.
        EXPECT_LE(difference * 2, unit) << text;
        EXPECT_EQ(static_cast<int>(text.size()), digits) << text;
        EXPECT_EQ(read % unit, 0u) << text;
    }
}
#endif
