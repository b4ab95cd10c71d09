// SPDX-License-Identifier: MIT
// The format's conformance cases (conformance.jsonl) through the C interface and through the
// header-only C++ layer: every case, in both encodings and both rule sets, its result or its
// status and message.
#include <gtest/gtest.h>

#include <algorithm>
#include <base50/base50.h>
#include <base50/base50.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "conformance_reader.h"

namespace {

using Conversion = base50_result (*)(const char*, size_t, base50_encoding, char*);

TEST(Conformance, EveryCaseThroughTheCInterface) {
    const std::vector<CaseLine> cases = ReadCases();
    // Without this, a case list that came out empty would pass, since the loop would check
    // nothing.
    EXPECT_GT(cases.size(), 100U);
    for (const auto& [line, row] : cases) {
        // Some lines hold very long inputs, so the trace keeps the first 120 bytes.
        SCOPED_TRACE(line.substr(0, 120));
        const std::map<std::string, std::string>& field = row.fields;
        // at() throws when a field is absent, so an incomplete line fails the test. A value other
        // than the one compared with silently selects the other choice: a misspelt "utf-8" would
        // run as Windows-1252.
        const base50_encoding encoding = field.at("encoding") == "utf-8" ? BASE50_UTF8 : BASE50_WINDOWS_1252;
        const bool exact = field.at("rules") == "exact";
        const bool encode = field.at("direction") == "encode";
        // All four functions have one signature, so rules and direction only select a pointer and
        // the rest of the loop is shared.
        const Conversion convert = exact ? (encode ? base50_encode : base50_decode)
                                         : (encode ? base50_encode_number_text : base50_decode_code_text);
        // The case file is UTF-8 throughout. Input, expected result and expected message must all
        // be brought into the case's encoding before they meet the library's bytes.
        const std::string input = InEncoding(row.input, encoding);
        char out[BASE50_NUMBER_ROOM];
        const base50_result result = convert(input.data(), input.size(), encoding, out);
        // The value is present only when the line gives its input as a bare number instead of a
        // string. The value form must then agree with the text form, refusals included; the text
        // is compared only on success.
        if (row.value && exact && encode) {  // a value goes through the value form too
            char code[BASE50_CODE_ROOM];
            const base50_result by_value = base50_encode_value(*row.value, encoding, code);
            EXPECT_EQ(by_value.status, result.status);
            if (by_value.status == BASE50_OK) {
                EXPECT_EQ(std::string(code, by_value.length), std::string(out, result.length));
            }
        }
        if (field.contains("result")) {
            // ASSERT ends the whole test here, because the bytes in out are not worth comparing
            // after an unexpected refusal. The cases after it do not run.
            ASSERT_EQ(result.status, BASE50_OK) << base50_status_name(result.status);
            EXPECT_EQ(std::string(out, result.length), InEncoding(field.at("result"), encoding));
        } else {
            EXPECT_EQ(base50_status_name(result.status), field.at("status"));
            char message[BASE50_MESSAGE_ROOM];
            const size_t length =
                base50_message(result.status, input.data(), input.size(), encoding, message, sizeof message);
            // The message quotes the input, so the expected text is recoded in the same way as the
            // input was.
            EXPECT_EQ(std::string(message, length), InEncoding(field.at("message"), encoding));
        }
    }
}

}  // namespace

// The same cases through base50.hpp, which must give what the C functions give.
TEST(Conformance, EveryCaseThroughTheCppLayer) {
    using LayerConversion = base50::TextResult (*)(std::string_view, base50::Encoding);
    const std::vector<CaseLine> cases = ReadCases();
    EXPECT_GT(cases.size(), 100U);
    for (const auto& [line, row] : cases) {
        SCOPED_TRACE(line.substr(0, 120));
        const std::map<std::string, std::string>& field = row.fields;
        const base50::Encoding encoding = field.at("encoding") == "utf-8" ? BASE50_UTF8 : BASE50_WINDOWS_1252;
        const bool exact = field.at("rules") == "exact";
        const bool encode = field.at("direction") == "encode";
        // The same choice of four as for the C functions, made among the layer's own functions, so
        // a wrapper that forwards to the wrong one shows up as a wrong result.
        const LayerConversion convert = exact ? (encode ? base50::Encode : base50::Decode)
                                              : (encode ? base50::EncodeNumberText : base50::DecodeCodeText);
        const std::string input = InEncoding(row.input, encoding);
        const base50::TextResult result = convert(input, encoding);
        if (field.contains("result")) {
            ASSERT_TRUE(result.ok()) << base50::StatusName(result.status());
            EXPECT_EQ(result.view(), InEncoding(field.at("result"), encoding));
        } else {
            EXPECT_EQ(base50::StatusName(result.status()), field.at("status"));
            EXPECT_EQ(base50::Message(result.status(), input, encoding), InEncoding(field.at("message"), encoding));
        }
        if (row.value && exact && encode) {
            const base50::TextResult by_value = base50::EncodeValue(*row.value, encoding);
            EXPECT_EQ(by_value.status(), result.status());
            // The views are compared without looking at the status first, so after a refusal both
            // forms must also show the same text.
            EXPECT_EQ(by_value.view(), result.view());
            const base50::ValueResult parsed = base50::ParseNumber(input, encoding);
            EXPECT_EQ(parsed.status, result.status());
            if (parsed.ok()) {
                EXPECT_EQ(parsed.value, *row.value);
            }
        }
        // Accepted codes under the exact rules are below 50^8, so the value printed in decimal
        // must equal the decoded text digit for digit.
        if (exact && !encode && result.ok()) {
            EXPECT_EQ(std::to_string(base50::DecodeValue(input, encoding).value), result.view());
        }
    }
}

// base50.hpp's array forms pass their encoding and marks on, and its names are the library's.
TEST(CppLayer, ArrayFormsAndNames) {
    // The middle value is 50^8, one more than eight symbols can hold. It stands between two good
    // ones to show that a refusal does not stop the array: index names the refused item and the
    // third code is still written.
    const std::uint64_t values[] = {123456789, 39062500000000, 885};
    char codes[3 * BASE50_CODE_LENGTH];
    unsigned char refused[3] = {};
    base50::ArrayResult result = base50::EncodeValues(values, 3, codes, refused);
    EXPECT_EQ(result.status, BASE50_TOO_BIG);
    EXPECT_EQ(result.index, 1U);
    EXPECT_EQ(std::string(codes, BASE50_CODE_LENGTH), "000J@WZ\x9C");
    EXPECT_EQ(std::string(codes + 2 * BASE50_CODE_LENGTH, BASE50_CODE_LENGTH), "000000HZ");
    // The marks are read as bits, item 0 lowest: 0 + 2 * 1 + 4 * 0 = 2 means that item 1 alone is
    // marked.
    EXPECT_EQ(refused[0] + 2 * refused[1] + 4 * refused[2], 2);

    // Slots of the width EncodeValues writes: a symbol a byte, so œ reads only in Windows-1252.
    const char numbers[] =
        "885\0\0"
        "12a\0\0"
        " 49 \0";
    // Each slot is five bytes wide, with zeros filling up the short texts. The blanks around 49
    // are accepted, and 49 is the highest digit, so its code ends in the last symbol.
    result = base50::EncodeTexts(numbers, 5, 3, codes, refused);
    EXPECT_EQ(result.status, BASE50_NOT_A_NUMBER);
    EXPECT_EQ(result.index, 1U);
    EXPECT_EQ(std::string(codes, BASE50_CODE_LENGTH), "000000HZ");
    EXPECT_EQ(std::string(codes + 2 * BASE50_CODE_LENGTH, BASE50_CODE_LENGTH), "0000000}");
    // The marks array may be null; status and index are still returned.
    result = base50::EncodeTexts("8\xE9", 2, 1, codes, nullptr, BASE50_WINDOWS_1252);
    EXPECT_EQ(result.status, BASE50_NOT_A_NUMBER);
    std::uint64_t decoded[2] = {};
    // The literal is split after \x9C because a hex escape takes in every hex digit that follows,
    // and the zeros of the second code would become part of it.
    const char slots[] =
        "000J@WZ\x9C"
        "000000HZ";
    result = base50::DecodeTexts(slots, BASE50_CODE_LENGTH, 2, decoded, refused, BASE50_WINDOWS_1252);
    EXPECT_EQ(result.status, BASE50_OK);
    EXPECT_EQ(decoded[0], 123456789U);
    EXPECT_EQ(decoded[1], 885U);
    // The same bytes fail under the default encoding, since 0x9C is only a continuation byte in
    // UTF-8. The second slot is plain ASCII and stays unmarked: 1 + 2 * 0 = 1.
    result = base50::DecodeTexts(slots, BASE50_CODE_LENGTH, 2, decoded, refused);  // UTF-8: a lone 0x9C
    EXPECT_EQ(result.status, BASE50_NOT_A_CODE);
    EXPECT_EQ(result.index, 0U);
    EXPECT_EQ(refused[0] + 2 * refused[1], 1);

    EXPECT_EQ(base50::ParseNumber(" 885 ").value, 885U);
    EXPECT_EQ(base50::ParseNumber("8\xE9", BASE50_WINDOWS_1252).status, BASE50_NOT_A_NUMBER);
    EXPECT_EQ(base50::Version(), std::string_view(base50_version()));
    // begin and end come from two separate calls, which form one range only as long as both views
    // refer to the same characters. Two dots mean a version of three parts.
    EXPECT_EQ(std::count(base50::Version().begin(), base50::Version().end(), '.'), 2);
    // Which kernel runs depends on the machine, so the test accepts any name in this list. A new
    // kernel needs its name added here.
    const std::string_view kernels[] = {"plain", "sse2", "avx2", "avx512", "neon"};
    EXPECT_NE(std::find(std::begin(kernels), std::end(kernels), base50::Kernel()), std::end(kernels))
        << base50::Kernel();
}
