// SPDX-License-Identifier: MIT
// The format's conformance cases (conformance.jsonl) through the C interface and through the
// header-only C++ layer: every case, in both encodings and both rule sets, its result or its
// status and message.
#include <gtest/gtest.h>

#include <algorithm>
#include <base50/base50.h>
#include <base50/base50.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text_encoding.hpp"

// The file's lines, built into the test (conformance_cases.cpp.in) so that it runs wherever the
// tests run, under an emulator or Wine too.
extern const char* const kConformanceCases;

namespace {

// One case: its fields as text (a string's UTF-8, a number's digits), and its input as given.
struct Case {
    std::map<std::string, std::string> fields;
    std::string input;
    std::optional<std::uint64_t> value;  // when the input is a number
};

// Reads the subset of JSON the file uses: one flat object a line, whose values are strings,
// whole numbers, or (for a long input) an array of [string, count] pieces.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    Case Read() {
        Case result;
        Expect('{');
        while (!Peek('}')) {
            const std::string key = String();
            Expect(':');
            if (Peek('"')) {
                result.fields[key] = String();
            } else if (Peek('[')) {
                Expect('[');
                while (!Peek(']')) {
                    Expect('[');
                    const std::string piece = String();
                    Expect(',');
                    const std::uint64_t count = Number();
                    Expect(']');
                    for (std::uint64_t i = 0; i < count; ++i) result.fields[key] += piece;
                    if (Peek(',')) Expect(',');
                }
                Expect(']');
            } else {
                const std::uint64_t number = Number();
                result.fields[key] = std::to_string(number);
                if (key == "input") result.value = number;
            }
            if (Peek(',')) Expect(',');
        }
        result.input = result.fields["input"];
        return result;
    }

private:
    bool Peek(char c) {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
        return !rest_.empty() && rest_.front() == c;
    }
    void Expect(char c) {
        if (!Peek(c)) throw std::runtime_error(std::string("expected ") + c);
        rest_.remove_prefix(1);
    }
    std::uint64_t Number() {
        Peek('0');
        std::uint64_t number = 0;
        while (!rest_.empty() && rest_.front() >= '0' && rest_.front() <= '9') {
            number = number * 10 + static_cast<std::uint64_t>(rest_.front() - '0');
            rest_.remove_prefix(1);
        }
        return number;
    }
    unsigned Hex4() {
        const unsigned unit = static_cast<unsigned>(std::stoul(std::string(rest_.substr(0, 4)), nullptr, 16));
        rest_.remove_prefix(4);
        return unit;
    }
    static void PutUtf8(char32_t point, std::string& out) {
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xC0 | (point >> 6));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    std::string String() {
        Expect('"');
        std::string text;
        while (!rest_.empty() && rest_.front() != '"') {
            const char c = rest_.front();
            rest_.remove_prefix(1);
            if (c != '\\') {
                text += c;
                continue;
            }
            const char escaped = rest_.front();
            rest_.remove_prefix(1);
            switch (escaped) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'u': {
                char32_t point = Hex4();
                if (point >= 0xD800 && point < 0xDC00 && rest_.starts_with("\\u")) {
                    rest_.remove_prefix(2);
                    point = 0x10000 + ((point - 0xD800) << 10) + (Hex4() - 0xDC00);
                }
                PutUtf8(point, text);
                break;
            }
            default: text += escaped;
            }
        }
        Expect('"');
        return text;
    }

    std::string_view rest_;
};

// A text of the file (UTF-8, valid) in the case's encoding.
std::string InEncoding(const std::string& utf8, base50_encoding encoding) {
    if (encoding == BASE50_UTF8) return utf8;
    std::string bytes;
    for (std::size_t index = 0; index < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
        for (std::size_t at = 1; at < length; ++at)
            point = (point << 6) | (static_cast<unsigned char>(utf8[index + at]) & 0x3F);
        bytes += base50::ToWindows1252(point);
        index += length;
    }
    return bytes;
}

using Conversion = base50_result (*)(const char*, size_t, base50_encoding, char*);

// Every case of the file with its line, for the trace of a failing one.
struct CaseLine {
    std::string line;
    Case row;
};

std::vector<CaseLine> ReadCases() {
    std::vector<CaseLine> cases;
    std::istringstream file(kConformanceCases);
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) cases.push_back({line, LineReader(line).Read()});
    return cases;
}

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
            const base50::ValueResult parsed = base50::ParseNumber(input, encoding);
            EXPECT_EQ(parsed.status, result.status());
            if (parsed.ok()) {
                EXPECT_EQ(parsed.value, *row.value);
            }
        }
        if (exact && !encode && result.ok()) {
            EXPECT_EQ(std::to_string(base50::DecodeValue(input, encoding).value), result.view());
        }
    }
}

// base50.hpp's array forms pass their encoding and marks on, and its names are the library's.
TEST(CppLayer, ArrayFormsAndNames) {
    const std::uint64_t values[] = {123456789, 39062500000000, 885};
    char codes[3 * BASE50_CODE_LENGTH];
    unsigned char refused[3] = {};
    base50::ArrayResult result = base50::EncodeValues(values, 3, codes, refused);
    EXPECT_EQ(result.status, BASE50_TOO_BIG);
    EXPECT_EQ(result.index, 1U);
    EXPECT_EQ(std::string(codes, BASE50_CODE_LENGTH), "000J@WZ\x9C");
    EXPECT_EQ(std::string(codes + 2 * BASE50_CODE_LENGTH, BASE50_CODE_LENGTH), "000000HZ");
    EXPECT_EQ(refused[0] + 2 * refused[1] + 4 * refused[2], 2);

    // Slots of the width EncodeValues writes: a symbol a byte, so œ reads only in Windows-1252.
    const char numbers[] =
        "885\0\0"
        "12a\0\0"
        " 49 \0";
    result = base50::EncodeTexts(numbers, 5, 3, codes, refused);
    EXPECT_EQ(result.status, BASE50_NOT_A_NUMBER);
    EXPECT_EQ(result.index, 1U);
    EXPECT_EQ(std::string(codes, BASE50_CODE_LENGTH), "000000HZ");
    EXPECT_EQ(std::string(codes + 2 * BASE50_CODE_LENGTH, BASE50_CODE_LENGTH), "0000000}");
    result = base50::EncodeTexts("8\xE9", 2, 1, codes, nullptr, BASE50_WINDOWS_1252);
    EXPECT_EQ(result.status, BASE50_NOT_A_NUMBER);
    std::uint64_t decoded[2] = {};
    const char slots[] =
        "000J@WZ\x9C"
        "000000HZ";
    result = base50::DecodeTexts(slots, BASE50_CODE_LENGTH, 2, decoded, refused, BASE50_WINDOWS_1252);
    EXPECT_EQ(result.status, BASE50_OK);
    EXPECT_EQ(decoded[0], 123456789U);
    EXPECT_EQ(decoded[1], 885U);
    result = base50::DecodeTexts(slots, BASE50_CODE_LENGTH, 2, decoded, refused);  // UTF-8: a lone 0x9C
    EXPECT_EQ(result.status, BASE50_NOT_A_CODE);
    EXPECT_EQ(result.index, 0U);
    EXPECT_EQ(refused[0] + 2 * refused[1], 1);

    EXPECT_EQ(base50::ParseNumber(" 885 ").value, 885U);
    EXPECT_EQ(base50::ParseNumber("8\xE9", BASE50_WINDOWS_1252).status, BASE50_NOT_A_NUMBER);
    EXPECT_EQ(base50::Version(), std::string_view(base50_version()));
    EXPECT_EQ(std::count(base50::Version().begin(), base50::Version().end(), '.'), 2);
    const std::string_view kernels[] = {"plain", "sse2", "avx2", "avx512", "neon"};
    EXPECT_NE(std::find(std::begin(kernels), std::end(kernels), base50::Kernel()), std::end(kernels))
        << base50::Kernel();
}
