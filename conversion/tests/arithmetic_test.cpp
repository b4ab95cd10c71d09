// SPDX-License-Identifier: MIT
// The code alphabet, its lookup, and the two base-50 splitting operations.
#include "arithmetic.h"

#include <gtest/gtest.h>

#include <set>

#include "conversion.hpp"
#include "test_support.h"

using namespace base50;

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
        EXPECT_EQ(IntQuotient(c.value, 50), c.quotient);
        EXPECT_EQ(IntRemainder(c.value, 50), c.remainder);
    }
}

TEST(IntRemainder, TrapsWhenTheRemainderLeavesTheIntegerRange) {
    EXPECT_TRAP(IntRemainder(1e300, 50), InvalidOperation);
}

TEST(FloatingPointError, IsARuntimeErrorWithItsKindAndTheKindsFixedMessage) {
    struct Row {
        void (*trap)();
        FloatingPointError::Kind kind;
        const char* message;
    };
    const Row rows[] = {
        {[] { EncodeNumberText(std::string(310, '9')); }, FloatingPointError::Kind::Overflow,
         "Floating point overflow"},
        {[] { NumberToCode(8, -1); }, FloatingPointError::Kind::InvalidOperation, "Invalid floating point operation"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        try {
            row.trap();
            ADD_FAILURE() << "no trap";
        } catch (const std::runtime_error& error) {
            const auto* trap = dynamic_cast<const FloatingPointError*>(&error);
            ASSERT_NE(trap, nullptr);
            EXPECT_EQ(trap->kind(), row.kind);
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}
