// SPDX-License-Identifier: MIT
// The code alphabet, its lookup, and the two base-50 splitting operations.
#include "arithmetic.h"

#include <gtest/gtest.h>

#include <set>

#include "conversion.hpp"
#include "test_support.h"

using namespace base50_internal;

// Pins down the arithmetic under the conversions, from the symbols up. The alphabet is fixed
// first, then the lookup is checked against it for all 256 bytes, and then the split of a value
// into quotient and last digit is tried on exact values, at the edge of double precision and on
// refused operands. The last test ties the arithmetic refusals to their texts.
TEST(CodeAlphabet, HoldsFiftyDistinctSymbolsInIndexOrder) {
    EXPECT_EQ(CodeAlphabet, std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#\x9C-$%_()\xAB&{}", 50));
    EXPECT_EQ(std::set<char>(CodeAlphabet.begin(), CodeAlphabet.end()).size(), 50u);
    EXPECT_EQ(CodeAlphabet[17], 'H');
    EXPECT_EQ(CodeAlphabet[35], 'Z');
}

TEST(SymbolValue, FindsEachSymbolAndNothingElse) {
    for (int byte = 0; byte < 256; ++byte) {
        const char key = static_cast<char>(byte);
        const auto found = CodeAlphabet.find(key);
        // The expected index comes from the alphabet itself, so a lookup that disagrees with it at
        // a single byte fails, whether the byte is a symbol or not.
        const unsigned expected = found == std::string_view::npos ? detail::kNotASymbol : static_cast<unsigned>(found);
        EXPECT_EQ(detail::SymbolValue(key), expected) << "byte " << byte;
    }
    EXPECT_EQ(detail::SymbolValue('\x9C'), 39u);
    EXPECT_EQ(detail::SymbolValue('\xAB'), 46u);
    EXPECT_EQ(detail::SymbolValue('h'), detail::kNotASymbol);
    EXPECT_EQ(detail::SymbolValue(' '), detail::kNotASymbol);
}

struct SplitCase {
    double value;
    double quotient;
    std::int32_t remainder;
};

// With divisor 50, 885 splits into 17 and 35, the indices of H and Z, which is why its code ends
// in HZ. At 450359962737049664 the true quotient is 2^53 + 1.28; doubles there are 2 apart, so it
// rounds to 2^53 and the remainder comes out as 64.
TEST(IntQuotientAndRemainder, SplitOffTheLastBase50Digit) {
    const SplitCase cases[] = {
        {885, 17, 35},
        {49, 0, 49},
        {50, 1, 0},
        {0, 0, 0},
        {39062499999999, 781249999999, 49},
        {9007199254740992, 180143985094819, 42},
        // The last value where both stay exact.
        {450359962737049600, 9007199254740992, 0},
        // The next double up: the rounded quotient pushes the remainder out of 0..49.
        {450359962737049664, 9007199254740992, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << std::fixed << c.value);
        // No row expects -1, so an output left unwritten shows up as a mismatch.
        double quotient = -1;
        std::int32_t remainder = -1;
        EXPECT_EQ(IntQuotient(c.value, 50, quotient), BASE50_OK);
        EXPECT_EQ(IntRemainder(c.value, 50, remainder), BASE50_OK);
        EXPECT_EQ(quotient, c.quotient);
        EXPECT_EQ(remainder, c.remainder);
    }
}

// The two operations are judged separately because they can differ: for 1e300 the quotient, 2e298,
// is still a finite double, while the remainder is refused. The rows with 256 and 257 mark the
// largest divisor accepted.
TEST(IntQuotientAndRemainder, RefuseWhatIsNoWholeValueOrDivisorAndRemaindersPastTheIntegerRange) {
    struct Row {
        double value, divisor;
        base50_status quotient, remainder;
    };
    const Row rows[] = {
        {1e300, 50, BASE50_OK, BASE50_INVALID_OPERATION},  // the remainder passes 2^63
        {-1, 50, BASE50_INVALID_OPERATION, BASE50_INVALID_OPERATION},
        {885.5, 50, BASE50_INVALID_OPERATION, BASE50_INVALID_OPERATION},
        {kInfinity, 50, BASE50_INVALID_OPERATION, BASE50_INVALID_OPERATION},
        {885, 0, BASE50_INVALID_OPERATION, BASE50_INVALID_OPERATION},
        {885, 257, BASE50_INVALID_OPERATION, BASE50_INVALID_OPERATION},
        {885, 256, BASE50_OK, BASE50_OK},
    };
    for (const Row& row : rows) {
        double quotient = 7;
        std::int32_t remainder = 7;
        EXPECT_EQ(IntQuotient(row.value, row.divisor, quotient), row.quotient) << row.value << " / " << row.divisor;
        EXPECT_EQ(IntRemainder(row.value, row.divisor, remainder), row.remainder) << row.value << " / " << row.divisor;
        if (row.quotient != BASE50_OK) {
            EXPECT_EQ(quotient, 7);  // nothing written
        }
    }
}

TEST(Refusals, TheArithmeticOnesHaveTheirFixedMessages) {
    // 310 nines are close to 1e310, past the largest double of about 1.8e308.
    EXPECT_EQ(TotalEncoded(std::string(310, '9')), "[overflow]");
    EXPECT_EQ(SymbolsOf(8, -1), "[invalid_operation]");
    EXPECT_EQ(MessageText(BASE50_OVERFLOW, "", TextEncoding::Utf8), "Floating point overflow");
    EXPECT_EQ(MessageText(BASE50_INVALID_OPERATION, "", TextEncoding::Utf8), "Invalid floating point operation");
}
