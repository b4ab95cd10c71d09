// SPDX-License-Identifier: MIT
// The integer fast paths against the plain extended-precision rules they stand in for.
#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

#include "arithmetic.h"
#include "conversion.hpp"
#include "test_support.h"

using namespace base50_internal;

namespace {

// Checks the quick conversions against slow references written here, which take one digit or
// symbol per step. DigitsToNumber and CodeToNumber must equal a multiply-and-add loop, and
// SymbolsOf must equal eight remainder and quotient passes, or 128-bit integer division where the
// compiler has such a type. Inputs come from hand-picked boundaries and from generators with fixed
// seeds. The last tests compare decimal output with std::to_chars and send codes through decoding
// and encoding again.
constexpr int kRandomInputs = RandomInputs(400'000);

// value * 10 + digit for every digit, each step in extended precision rounded once to double.
double PlainDigitsToNumber(std::string_view text) {
    double value = 0;
    for (const char byte : text) {
        // A non-digit makes the result 0 whatever was read before it, so "12a" gives 0 and not 12.
        if (byte < '0' || byte > '9') return 0;
        value = detail::MultiplyAdd(value, 10, static_cast<unsigned>(byte - '0'));
    }
    return value;
}

// Folds symbols from the left, so HZ gives 17 * 50 + 35 = 885. An empty text gives 0, and a byte
// outside the alphabet gives -1, which no sum of symbol indexes can equal.
double PlainCodeToNumber(std::string_view text) {
    double value = 0;
    for (const char byte : text) {
        const auto index = CodeAlphabet.find(byte);
        if (index == std::string_view::npos) return -1;
        value = detail::MultiplyAdd(value, 50, static_cast<unsigned>(index));
    }
    return value;
}

// Eight passes of remainder and quotient by 50, each symbol put in front.
std::string PlainNumberToCode(double value) {
    std::string code;
    for (int pass = 0; pass < CodeLength; ++pass) {
        std::int32_t digit = 0;
        // The remainder must be taken first, since the quotient overwrites value. For 885 the
        // passes give 35, then 17, then zeros. The word returned on a refusal has seven letters,
        // so it cannot pass for an eight-symbol code.
        if (IntRemainder(value, 50, digit) != BASE50_OK || IntQuotient(value, 50, value) != BASE50_OK) return "refused";
        code.insert(code.begin(), CodeAlphabet.at(static_cast<std::size_t>(digit)));
    }
    return code;
}

#ifdef __SIZEOF_INT128__
// Exact base-50 digits of a whole double below 2^128.
std::string Int128NumberToCode(double value) {
    auto whole = static_cast<UInt128>(value);
    std::string code(CodeLength, '0');
    for (int position = CodeLength - 1; position >= 0; --position, whole /= 50)
        code[static_cast<std::size_t>(position)] = CodeAlphabet[static_cast<std::size_t>(whole % 50)];
    return code;
}
#endif

std::string RandomText(std::mt19937_64& random, std::string_view symbols, std::size_t max_length) {
    // Zero is a possible length, so empty texts can occur. The distribution's algorithm is left to
    // the standard library, so one seed can give other texts on another platform.
    std::string text(std::uniform_int_distribution<std::size_t>(0, max_length)(random), '0');
    for (char& byte : text) byte = symbols[static_cast<std::size_t>(random() % symbols.size())];
    return text;
}

}  // namespace

TEST(FastPaths, DigitsMatchThePlainRuleAtEveryBoundary) {
    // Values on both sides of 2^53 = 9007199254740992, above which not every whole number is a
    // double, and of 2^64, the first value a 64-bit integer cannot hold.
    std::vector<std::string> texts = {"9007199254740983",     "9007199254740984",       "9007199254740991",
                                      "9007199254740992",     "9007199254740993",       "9007199254740999",
                                      "900719925474099",      "90071992547409929",      "18446744073709551615",
                                      "18446744073709551616", "99999999999999999999999"};
    for (std::size_t length = 1; length <= 40; ++length)
        for (const char digit : {'1', '5', '9'}) texts.push_back(std::string(length, digit));
    // The longest texts below the overflow.
    texts.push_back("1" + std::string(308, '0'));
    texts.push_back(std::string(308, '9'));
    texts.push_back(std::string(309, '1'));
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DigitsToNumber(text), PlainDigitsToNumber(text));
    }
}

TEST(FastPaths, DigitsMatchThePlainRuleOnRandomTexts) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < kRandomInputs; ++i) {
        const std::string text = RandomText(random, "0123456789", 40);
        ASSERT_EQ(DigitsToNumber(text), PlainDigitsToNumber(text)) << '"' << text << '"';
    }
}

// One stray byte anywhere in a text of digits or symbols.
std::string WithStrayByte(std::mt19937_64& random, std::string text) {
    // An empty text has no byte to change, and its size would make the remainder divide by zero.
    // The random byte can itself be a digit or symbol, so some texts stay valid.
    if (!text.empty()) text[static_cast<std::size_t>(random() % text.size())] = static_cast<char>(random() % 256);
    return text;
}

TEST(FastPaths, DigitsWithAStrayByteMatchThePlainRule) {
    std::mt19937_64 random(7);
    for (int i = 0; i < kRandomInputs; ++i) {
        const std::string text = WithStrayByte(random, RandomText(random, "0123456789", 24));
        ASSERT_EQ(DigitsToNumber(text), PlainDigitsToNumber(text)) << '"' << text << '"';
    }
}

TEST(FastPaths, SymbolsWithAStrayByteMatchThePlainRule) {
    std::mt19937_64 random(11);
    for (int i = 0; i < kRandomInputs; ++i) {
        const std::string text = WithStrayByte(random, RandomText(random, CodeAlphabet, 14));
        ASSERT_EQ(CodeToNumber(text), PlainCodeToNumber(text)) << '"' << text << '"';
    }
}

TEST(FastPaths, ShortCodesDecodeAsTheirValueRendered) {
    std::mt19937_64 random(12);
    for (int i = 0; i < kRandomInputs; ++i) {
        std::string code = RandomText(random, CodeAlphabet, 10);
        if (i % 4 == 0) code = WithStrayByte(random, code);
        // For a code with a foreign byte the reference gives -1, so the decoder must write what
        // NumberToDecimalText writes for -1.
        ASSERT_EQ(TotalDecoded(code), NumberToDecimalText(PlainCodeToNumber(code))) << '"' << code << '"';
    }
}

TEST(FastPaths, SymbolsMatchThePlainRuleAtEveryBoundary) {
    // Ten symbols can fall on either side of 2^53: "1000000000" is 50^9 = 1953125000000000, below
    // it, while ten times '}' is 50^10 - 1, above it.
    std::vector<std::string> texts = {"TA@U@\xABJ%",  "TA@U@\xABJ$", "TA@U@\xABJ_", "TA@U@\xABJ%0",
                                      "TA@U@\xABJ%1", "1000000000",  "}}}}}}}}}}",  "}}}}}}}}}}}"};
    for (std::size_t length = 1; length <= 30; ++length)
        for (const char symbol : {'1', 'Z', '}'}) texts.push_back(std::string(length, symbol));
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CodeToNumber(text), PlainCodeToNumber(text));
    }
}

TEST(FastPaths, SymbolsMatchThePlainRuleOnRandomTexts) {
    std::mt19937_64 random(50);
    for (int i = 0; i < kRandomInputs; ++i) {
        const std::string text = RandomText(random, CodeAlphabet, 30);
        ASSERT_EQ(CodeToNumber(text), PlainCodeToNumber(text)) << '"' << text << '"';
    }
}

TEST(FastPaths, CodesMatchEightPassesUpToTheExactBound) {
    constexpr double kBound = 450359962737049600.0;
    std::vector<double> values = {0,
                                  1,
                                  49,
                                  50,
                                  885,
                                  39062499999999,
                                  39062500000000,
                                  9007199254740992,
                                  9007199254740994,
                                  kBound,
                                  std::nextafter(kBound, 0)};
    std::mt19937_64 random(8);
    for (int i = 0; i < kRandomInputs; ++i) {
        // One to 59 bits keep the shift below between 5 and 63, as a shift by 64 would be
        // undefined. 59 bits can exceed the bound of 50 * 2^53, so larger values are dropped.
        const int bits = static_cast<int>(random() % 59) + 1;  // spread over every magnitude
        const double value = static_cast<double>(random() >> (64 - bits));
        if (value <= kBound) values.push_back(value);
    }
    for (const double value : values)
        ASSERT_EQ(SymbolsOf(CodeLength, value), PlainNumberToCode(value)) << std::fixed << value;
}

#ifdef __SIZEOF_INT128__
TEST(FastPaths, CodesAboveTheBoundAreTheLowDigitsOfTheExactValue) {
    std::mt19937_64 random(64);
    for (int i = 0; i < kRandomInputs; ++i) {
        const int exponent = static_cast<int>(random() % 70) + 58;  // 2^58 .. 2^127
        // The 53 bits kept convert to double exactly, and the scale is at least 2^5, so value is
        // whole. It stays below 2^127, within the reference's 128-bit integer.
        const double value = std::ldexp(static_cast<double>(random() >> 11), exponent - 53);
        ASSERT_EQ(SymbolsOf(CodeLength, value), Int128NumberToCode(value)) << std::fixed << value;
    }
}
#endif

TEST(FastPaths, WholeNumbersBelowTenToTheEighteenAreWrittenDigitForDigit) {
    // 999999999999999872 is 10^18 - 128, the largest double below 10^18.
    std::vector<std::uint64_t> values = {
        0, 1, 9, 10, 99, 100, 9999, 10000, 99999999, 100000000, 999999999999999872, detail::kExactLimit};
    for (std::uint64_t power = 1; power <= 100000000000000000; power *= 10) {
        values.push_back(power - 1);
        values.push_back(power);
    }
    std::mt19937_64 random(18);
    for (int i = 0; i < kRandomInputs; ++i) {
        const std::uint64_t value = random() >> (random() % 64);
        if (value < 1000000000000000000) values.push_back(value);
    }
    for (const std::uint64_t value : values) {
        // 99999999999999999, for one, becomes 10^17 as a double, so its own digits would be the
        // wrong text to expect.
        if (static_cast<std::uint64_t>(static_cast<double>(value)) != value) continue;  // not a double
        char expected[24];
        const auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
        ASSERT_EQ(NumberToDecimalText(static_cast<double>(value)), std::string(expected, end)) << value;
    }
}

// Every code the encoder writes decodes back, and decoding then encoding a code of up to nine
// symbols gives back its last eight.
TEST(RoundTrip, CodesOfUpToNineSymbols) {
    std::mt19937_64 random(9);
    for (int i = 0; i < kRandomInputs; ++i) {
        const std::string code = RandomText(random, CodeAlphabet, 9);
        // Eight zeros in front let the last eight symbols be cut from a code of any length here:
        // HZ becomes 000000HZ, and an empty code eight zeros. Nine symbols stay below 50^9, which
        // is under 2^53, so the decoded number is exact.
        std::string expected = std::string(8, '0') + code;
        expected = expected.substr(expected.size() - 8);
        ASSERT_EQ(TotalEncoded(TotalDecoded(code)), expected) << '"' << code << '"';
    }
}
