// SPDX-License-Identifier: MIT
// The installed C++ layer and every header of the library's insides in one translation unit,
// both namespaces opened: every public name is used unqualified, so one that the insides declared
// too would be ambiguous and this file would not compile. Each public form is checked against the
// insides' own result for the same item.
#include <gtest/gtest.h>

#include <base50/base50.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "arithmetic.h"
#include "batch.hpp"
#include "byte_order.h"
#include "conversion.hpp"
#include "decimal_text.h"
#include "exact_rules.h"
#include "kernels/cpu_features.h"
#include "kernels/kernels.h"
#include "kernels/line_steps.h"
#include "kernels/slot_steps.h"
#include "key_filters.h"
#include "swar.h"
#include "text_encoding.hpp"
#if defined(__x86_64__) || defined(__i386__)
#include "kernels/sse2_decimal.h"
#endif

using namespace base50;
using namespace base50_internal;

namespace {

// Every public name, unqualified. A function of the insides under one of these names would make
// it an overload set, whose address has no single type; a type would make it ambiguous.
[[maybe_unused]] const auto kPublicFunctions =
    std::make_tuple(&Version, &Kernel, &StatusName, &Message, &Encode, &Decode, &EncodeValue, &DecodeValue,
                    &ParseNumber, &EncodeNumberText, &DecodeCodeText, &EncodeValues, &EncodeTexts, &DecodeTexts);
[[maybe_unused]] const std::tuple<Status, Encoding, TextResult, ValueResult, ArrayResult> kPublicTypes{};

// The insides' result of an item, as the public layer's text or status.
std::string Inside(Direction way, RuleSet rules, std::string_view item) {
    char out[kNumberRoom];
    const Result result = Convert(way, rules, item, out);
    return result.ok() ? std::string(out, result.length) : std::string(StatusNameOf(result.status));
}

std::string Public(const TextResult& result) {
    return result.ok() ? result.str() : std::string(StatusName(result.status()));
}

TEST(Headers, ThePublicLayerAndTheInsidesTogether) {
    const Encoding encoding = BASE50_WINDOWS_1252;
    for (const std::string_view item : {"885", " 885 ", "12a", "000000HZ", "hz", "39062500000000", ""}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Public(Encode(item, encoding)), Inside(Direction::Encode, RuleSet::Exact, item));
        EXPECT_EQ(Public(Decode(item, encoding)), Inside(Direction::Decode, RuleSet::Exact, item));
        EXPECT_EQ(Public(EncodeNumberText(item, encoding)), Inside(Direction::Encode, RuleSet::Total, item));
        EXPECT_EQ(Public(DecodeCodeText(item, encoding)), Inside(Direction::Decode, RuleSet::Total, item));
        const ValueResult parsed = ParseNumber(item, encoding);
        std::uint64_t value = 0;
        EXPECT_EQ(parsed.status, ReadExactNumber(item, value));
        const ValueResult decoded = DecodeValue(item, encoding);
        EXPECT_EQ(decoded.status, ReadExactCode(item, value));
        const Status status = decoded.status;
        EXPECT_EQ(Message(status, item, encoding), MessageText(status, item, TextEncoding::Windows1252));
    }
    char code[CodeLength];
    ASSERT_EQ(EncodeValueTo(885, code), BASE50_OK);
    EXPECT_EQ(EncodeValue(885).view(), std::string_view(code, CodeLength));
    EXPECT_EQ(Version(), base50_version());
    EXPECT_EQ(Kernel(), detail::ChosenKernel().name);
}

// The array forms, each against one item at a time.
TEST(Headers, TheArrayFormsGiveWhatOneItemGives) {
    const std::uint64_t values[] = {885, 39062500000000, 0};
    char codes[3 * CodeLength] = {};
    unsigned char refused[3] = {};
    const ArrayResult encoded = EncodeValues(values, 3, codes, refused);
    EXPECT_EQ(encoded.status, BASE50_TOO_BIG);
    EXPECT_EQ(encoded.index, 1U);
    EXPECT_EQ(std::string_view(codes, CodeLength), "000000HZ");
    EXPECT_EQ(refused[1], 1);
    EXPECT_EQ(std::string_view(codes + 2 * CodeLength, CodeLength), "00000000");

    // Slots of four bytes: "885", "12a", and the code "\x9C" (œ in Windows-1252, the UTF-8 lead
    // byte's trail alone otherwise).
    const char numbers[] =
        "885\0"
        "12a\0"
        "0\0\0\0";
    const ArrayResult texts = EncodeTexts(numbers, 4, 3, codes, refused, BASE50_UTF8);
    EXPECT_EQ(texts.status, BASE50_NOT_A_NUMBER);
    EXPECT_EQ(texts.index, 1U);
    EXPECT_EQ(std::string_view(codes, CodeLength), "000000HZ");
    const char symbols[] =
        "HZ\0\0"
        "\x9C\0\0\0";
    std::uint64_t decodedValues[2] = {};
    EXPECT_EQ(DecodeTexts(symbols, 4, 2, decodedValues, refused, BASE50_WINDOWS_1252).status, BASE50_OK);
    EXPECT_EQ(decodedValues[0], 885U);
    EXPECT_EQ(decodedValues[1], 39U);
    EXPECT_EQ(DecodeTexts(symbols, 4, 2, decodedValues, refused, BASE50_UTF8).status, BASE50_NOT_A_CODE);
}

}  // namespace
