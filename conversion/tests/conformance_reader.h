// SPDX-License-Identifier: MIT
// The format's conformance cases (conformance.jsonl) as the tests read them: each line's fields,
// and its input in either encoding.
#pragma once

#include <base50/base50.h>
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

// The characters of a text of the file (UTF-8, valid).
inline std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> points;
    for (std::size_t index = 0; index < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
        for (std::size_t at = 1; at < length; ++at)
            point = (point << 6) | (static_cast<unsigned char>(utf8[index + at]) & 0x3F);
        points.push_back(point);
        index += length;
    }
    return points;
}

// A text of the file in the case's encoding.
inline std::string InEncoding(const std::string& utf8, base50_encoding encoding) {
    if (encoding == BASE50_UTF8) return utf8;
    std::string bytes;
    for (const char32_t point : CodePoints(utf8)) bytes += base50_internal::ToWindows1252(point);
    return bytes;
}

// Every case of the file with its line, for the trace of a failing one.
struct CaseLine {
    std::string line;
    Case row;
};

inline std::vector<CaseLine> ReadCases() {
    std::vector<CaseLine> cases;
    std::istringstream file(kConformanceCases);
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) cases.push_back({line, LineReader(line).Read()});
    return cases;
}
