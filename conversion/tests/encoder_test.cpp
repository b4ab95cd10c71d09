// SPDX-License-Identifier: MIT
// Number text -> code: reading digits, writing symbols, and the overflow trap.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "conversion.hpp"
#include "test_support.h"

using namespace base50_internal;

// Pins the path from digit text to an eight-symbol code: DigitsToNumber turns text into a double,
// SymbolsOf writes a double as a requested number of symbols, and TotalEncoded goes the whole way.
// Text with a non-digit reads as 0, so it encodes as eight zeros instead of failing. A value too
// large for a double gives infinity from the reader and "[overflow]" from the whole path. Values
// from 50^8 up wrap, keeping their low eight base-50 digits.
TEST(DigitsToNumber, ReadsDecimalDigitsRoundingEachStep) {
    struct Row {
        std::string text;
        double value;
    };
    // 99999999999999999 shows the rounding at each step: its first sixteen digits round to 10^16,
    // and 10^17 + 9 then rounds to 10^17 + 16, as doubles there lie 16 apart. Rounding once at the
    // end would give 10^17.
    const Row rows[] = {
        {"885", 885},
        {"000885", 885},
        {"", 0},
        {"0", 0},
        {"9007199254740992", 9007199254740992.0},
        {"9007199254740993", 9007199254740992.0},
        {"99999999999999999", 100000000000000016.0},
        {"450359962737049664", 450359962737049664.0},
        {"12a", 0},
        {"8 5", 0},
        {"-1", 0},
        {"+5", 0},
        {"a", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(DigitsToNumber(row.text), row.value);
    }
}

TEST(DigitsToNumber, StopsAtTheFirstNonDigit) {
    // The digits after the non-digit would overflow if they were read.
    EXPECT_EQ(DigitsToNumber("1a" + Repeat('9', 400)), 0.0);
    EXPECT_EQ(DigitsToNumber(Repeat('9', 307) + "x" + Repeat('9', 400)), 0.0);
}

TEST(DigitsToNumber, OverflowTraps) {
    // The largest double is about 1.798 * 10^308, so 2 * 10^308 is already too large, although 309
    // ones, a text of the same length, still fit.
    for (const std::string& text : {Repeat('9', 310), Repeat('9', 309), "2" + Repeat('0', 308)}) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(DigitsToNumber(text), kInfinity);
    }
}

TEST(EncodeNumberText, WritesEightSymbols) {
    struct Row {
        std::string text;
        std::string code;
    };
    // 885 is 17 * 50 + 35, hence H and Z. 39062500000000 is 50^8, the first value that wraps to
    // zeros.
    const Row rows[] = {
        {"885", "000000HZ"},
        {"", "00000000"},
        {"0", "00000000"},
        {"000885", "000000HZ"},
        {"49", "0000000}"},
        {"50", "00000010"},
        {"2500", "00000100"},
        {"100000000", "000G0000"},
        {"123456789", "000J@WZ\x9C"},
        {"39062499999999", "}}}}}}}}"},
        {"39062500000000", "00000000"},
        {"39062500000885", "000000HZ"},
        {"12a", "00000000"},
        {"8 5", "00000000"},
        {"-1", "00000000"},
        {"+5", "00000000"},
        {" 2.4E+0037", "00000000"},
        {"9007199254740993", "TA@U@\xABJ%"},
        {"9007199254740992", "TA@U@\xABJ%"},
        {"99999999999999999", "0000000G"},
        {"1a" + Repeat('9', 400), "00000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TotalEncoded(row.text), row.code);
    }
}

// Above 50 * 2^53 the code is still the base-50 notation of the value mod 50^8.
TEST(EncodeNumberText, LargeValuesKeepTheirLowEightDigits) {
    struct Row {
        std::string text;
        std::string code;
    };
    // 450359962737049600 is 50 * 2^53, so its code is that of 2^53 moved one symbol left with 0
    // behind. Doubles here lie 64 apart, and 64 more is 1 * 50 + 14, which turns %0 into _E.
    const Row rows[] = {
        {"450359962737049600", "A@U@\xABJ%0"}, {"450359962737049664", "A@U@\xABJ_E"},
        {"450359962737049536", "A@U@\xABJ-!"}, {"18446744073709551616", "WKZ_QKWG"},
        {"100000000000000000000", "00000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TotalEncoded(row.text), row.code);
    }
}

TEST(EncodeNumberText, EveryValueUpToTheOverflowGivesEightSymbols) {
    for (std::size_t digits = 1; digits <= 309; ++digits) {
        const std::string code = TotalEncoded(Repeat('1', digits));
        ASSERT_EQ(code.size(), 8u) << digits;
        for (const char symbol : code) ASSERT_NE(CodeAlphabet.find(symbol), std::string_view::npos) << digits;
    }
}

TEST(EncodeNumberText, OverflowTraps) { EXPECT_EQ(TotalEncoded(Repeat('9', 310)), "[overflow]"); }

TEST(NumberToCode, WritesTheRequestedNumberOfSymbols) {
    EXPECT_EQ(SymbolsOf(0, 885), "");
    EXPECT_EQ(SymbolsOf(-3, 885), "");
    EXPECT_EQ(SymbolsOf(1, 885), "Z");
    EXPECT_EQ(SymbolsOf(2, 885), "HZ");
    EXPECT_EQ(SymbolsOf(12, 885), "0000000000HZ");
    EXPECT_EQ(SymbolsOf(8, 18446744073709555712.0), "WKZ_QMEC");
    EXPECT_EQ(SymbolsOf(8, 1e20), "00000000");
    // The literal is split because a hex escape takes in every hex digit after it, so \x9C
    // followed directly by 9 would be read as one escape.
    EXPECT_EQ(SymbolsOf(8, DBL_MAX),
              "3P\x9C"
              "9{_HI");
    // All 1024 bits of the largest double, most significant symbol first.
    const std::string all = SymbolsOf(182, DBL_MAX);
    EXPECT_EQ(all.substr(0, 5),
              "5PO\x9C"
              "8");
    EXPECT_EQ(all.substr(174),
              "3P\x9C"
              "9{_HI");
    // 2^1024 lies between 50^181 and 50^182, so 182 symbols hold the largest double and one more
    // is a leading zero.
    EXPECT_EQ(SymbolsOf(183, DBL_MAX), "0" + all);
}

TEST(NumberToCode, RejectsValuesThatAreNotWholeNonNegativeNumbers) {
    for (const double value : {-1.0, 0.5, 49.5, -1e300, HUGE_VAL, -HUGE_VAL, double(NAN)}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(SymbolsOf(8, value), "[invalid_operation]");
    }
}
