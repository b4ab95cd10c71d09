// SPDX-License-Identifier: MIT
// The integer form of the extended-precision step against the x87's own arithmetic, where the
// compiler's long double is the x87 format; elsewhere there is nothing to compare with.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "arithmetic.h"
#include "conversion.hpp"
#include "test_support.h"

using namespace base50_internal;

#if LDBL_MANT_DIG == 64

namespace {

// Runs the integer step MultiplyAdd and the two folds, DigitsToNumber and CodeToNumber, against a
// reference that does the same sums in long double. X87Fold is that reference, and both sides are
// brought to a Folded, so a difference in the value or in whether it overflowed fails the test.
// Single steps, texts near chosen limits and long random texts are checked in turn, from fixed
// seeds.
constexpr int kRandomTexts = RandomInputs(1'000'000);

// The result of a fold, or that it overflowed.
struct Folded {
    // Stays 0 when overflowed is set, so the defaulted comparison treats two overflows as equal.
    double value;
    bool overflowed;
    bool operator==(const Folded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Folded& folded) {
    return folded.overflowed ? out << "overflow" : out << std::hexfloat << folded.value;
}

// value * base + digit for each digit, in x87 extended precision, rounded to double when stored.
template <typename DigitOf>
Folded X87Fold(std::string_view text, unsigned base, DigitOf digitOf, double invalid) {
    double value = 0;
    for (const char byte : text) {
        const unsigned digit = digitOf(byte);
        // For digits, a byte below '0' wraps to a huge unsigned value, so one comparison rejects
        // both sides: '/' gives 4294967295 and ':' gives 10.
        if (digit >= base) return {invalid, false};
        // The product is exact, since 53 bits times a base below 64 fits the 64-bit significand.
        // The sum may round there, and the cast rounds again to 53 bits: 9007199254740993 is exact
        // before the cast, which takes the tie to the even 9007199254740992.
        value = static_cast<double>(static_cast<long double>(value) * base + digit);
        if (std::isinf(value)) return {0, true};
    }
    return {value, false};
}

Folded X87Digits(std::string_view text) {
    return X87Fold(
        text, 10, [](char byte) { return static_cast<unsigned>(static_cast<unsigned char>(byte) - '0'); }, 0);
}

Folded X87Symbols(std::string_view text) { return X87Fold(text, 50, detail::SymbolValue, -1); }

template <typename Read>
Folded Portable(Read read, std::string_view text) {
    const double value = read(text);
    return std::isinf(value) ? Folded{0, true} : Folded{value, false};
}

std::string RandomText(std::mt19937_64& random, std::string_view alphabet, std::size_t shortest, std::size_t longest) {
    std::string text(std::uniform_int_distribution<std::size_t>(shortest, longest)(random), '0');
    for (char& byte : text) byte = alphabet[static_cast<std::size_t>(random() % alphabet.size())];
    return text;
}

}  // namespace

TEST(X87CrossCheck, OneStepAtEveryMagnitude) {
    std::mt19937_64 random(87);
    for (int i = 0; i < kRandomTexts; ++i) {
        // Whole doubles of every exponent, many with low bits that make the sum round.
        const int exponent = static_cast<int>(random() % 1024);
        // A 53-bit integer scaled to lie below 2^exponent; floor drops the fraction that small
        // exponents leave, so exponent 0 gives 0. Near exponent 1023 the step can overflow.
        const double value = std::floor(std::ldexp(static_cast<double>(random() >> 11), exponent - 53));
        const unsigned base = random() % 2 == 0 ? 10 : 50;
        const unsigned digit = static_cast<unsigned>(random() % base);
        const auto x87 = static_cast<double>(static_cast<long double>(value) * base + digit);
        const double sum = detail::MultiplyAdd(value, base, digit);
        const Folded portable = std::isinf(sum) ? Folded{0, true} : Folded{sum, false};
        const Folded expected{std::isinf(x87) ? 0 : x87, std::isinf(x87)};
        ASSERT_EQ(portable, expected) << std::hexfloat << value << " * " << base << " + " << digit;
    }
}

TEST(X87CrossCheck, FoldsAtTheBoundaries) {
    const std::string largest =
        "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863276687817154045895"
        "35143824642343213268894641827684675467035375169860499105765512820762454900903893289440758685084551339423045832"
        "36903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
    // The first texts sit around 2^53, where doubles stop holding every integer, and 2^64, where
    // the extended significand does. 450359962737049600 and 450359962737049664 are neighbouring
    // doubles with 450359962737049601 between them; the rest lie near the largest finite double.
    const std::string digitTexts[] = {
        "9007199254740992",           "9007199254740993",
        "9007199254740995",           "18446744073709551615",
        "18446744073709551616",       "18446744073709551617",
        "450359962737049600",         "450359962737049601",
        "450359962737049664",         largest,
        largest.substr(0, 308) + "9", std::string(308, '9'),
        std::string(309, '9'),        "1" + std::string(308, '0'),
    };
    for (const std::string& text : digitTexts) EXPECT_EQ(Portable(DigitsToNumber, text), X87Digits(text)) << text;
    const std::string codeTexts[] = {
        "1" + std::string(181, '0'),
        "Z" + std::string(181, '0'),
        std::string(181, '}'),
        std::string(182, '}'),
        "}}}}}}}}}}",
        "TA@U@\xABJ%1",
        std::string(22, 'Z'),
    };
    for (const std::string& text : codeTexts) EXPECT_EQ(Portable(CodeToNumber, text), X87Symbols(text)) << text;
}

TEST(X87CrossCheck, FoldsOfRandomLongTexts) {
    std::mt19937_64 random(320);
    for (int i = 0; i < kRandomTexts; ++i) {
        // Sixteen digits is the shortest length that can pass 2^53; from 310 digits on, a text
        // overflows unless it starts with zeros.
        const std::string digits = RandomText(random, "0123456789", 16, 320);
        ASSERT_EQ(Portable(DigitsToNumber, digits), X87Digits(digits)) << digits;
        const std::string code = RandomText(random, CodeAlphabet, 16, 200);
        ASSERT_EQ(Portable(CodeToNumber, code), X87Symbols(code)) << code;
    }
}

#else

TEST(X87CrossCheck, NeedsTheX87Format) { GTEST_SKIP() << "long double is not the x87 format here"; }

#endif
