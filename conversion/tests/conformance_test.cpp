// SPDX-License-Identifier: MIT
// The format's conformance cases (conformance.jsonl) through the C interface and through the
// header-only C++ layer: every case, in both encodings and both rule sets, its result or its
// status and message.
#include <gtest/gtest.h>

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
    EXPECT_GT(cases.size(), 100U);
    for (const auto& [line, row] : cases) {
        SCOPED_TRACE(line.substr(0, 120));
        const std::map<std::string, std::string>& field = row.fields;
        const base50_encoding encoding = field.at("encoding") == "utf-8" ? BASE50_UTF8 : BASE50_WINDOWS_1252;
        const bool exact = field.at("rules") == "exact";
        const bool encode = field.at("direction") == "encode";
        const Conversion convert = exact ? (encode ? base50_encode : base50_decode)
                                         : (encode ? base50_encode_number_text : base50_decode_code_text);
        const std::string input = InEncoding(row.input, encoding);
        char out[BASE50_NUMBER_ROOM];
        const base50_result result = convert(input.data(), input.size(), encoding, out);
        if (row.value && exact && encode) {  // a value goes through the value form too
            char code[BASE50_CODE_ROOM];
            const base50_result by_value = base50_encode_value(*row.value, encoding, code);
            EXPECT_EQ(by_value.status, result.status);
            if (by_value.status == BASE50_OK) {
                EXPECT_EQ(std::string(code, by_value.length), std::string(out, result.length));
            }
        }
        if (field.contains("result")) {
            ASSERT_EQ(result.status, BASE50_OK) << base50_status_name(result.status);
            EXPECT_EQ(std::string(out, result.length), InEncoding(field.at("result"), encoding));
        } else {
            EXPECT_EQ(base50_status_name(result.status), field.at("status"));
            char message[BASE50_MESSAGE_ROOM];
            const size_t length =
                base50_message(result.status, input.data(), input.size(), encoding, message, sizeof message);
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
            EXPECT_EQ(by_value.view(), result.view());
        }
        if (exact && !encode && result.ok()) {
            EXPECT_EQ(std::to_string(base50::DecodeValue(input, encoding).value), result.view());
        }
    }
}
