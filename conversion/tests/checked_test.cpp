// SPDX-License-Identifier: MIT
// The rule sets as results: a table of named cases, whole texts against the same texts read in
// pieces, and the exact rules against a plain reading of them.
#include <random>

#include "batch.hpp"
#include "conversion.hpp"
#include "test_support.h"

using namespace base50;

namespace {

struct Case {
    Direction way;
    RuleSet rules;
    std::string_view text;
    Status status;
    std::string_view result;  // when Ok
};

std::string Converted(Direction way, RuleSet rules, std::string_view text, Status& status) {
    char out[kNumberRoom];
    const Result result = Convert(way, rules, text, out);
    status = result.status;
    return std::string(out, result.length);
}

// The exact rules read plainly: blanks around one or more digits (or symbols), below 50^8.
Status PlainExactStatus(Direction way, std::string_view text, std::uint64_t& value) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    const Status refusal = way == Direction::Encode ? Status::NotANumber : Status::NotACode;
    if (first == std::string_view::npos) return refusal;
    const std::string_view body = text.substr(first, last - first + 1);
    long double exact = 0;  // enough for a refusal as too big; only values below 50^8 are kept
    for (const char byte : body) {
        const int digit = way == Direction::Encode ? (byte >= '0' && byte <= '9' ? byte - '0' : -1)
                          : CodeAlphabet.find(byte) == std::string_view::npos
                              ? -1
                              : static_cast<int>(CodeAlphabet.find(byte));
        if (digit < 0) return refusal;
        exact = exact * (way == Direction::Encode ? 10 : 50) + digit;
    }
    if (exact >= 39062500000000.0L) return Status::TooBig;
    value = static_cast<std::uint64_t>(exact);
    return Status::Ok;
}

}  // namespace

TEST(Convert, NamedCases) {
    using enum Direction;
    using enum RuleSet;
    const Case cases[] = {
        {Encode, Exact, "885", Status::Ok, "000000HZ"},
        {Encode, Exact, " \t000885\t ", Status::Ok, "000000HZ"},
        {Encode, Exact, "39062499999999", Status::Ok, "}}}}}}}}"},
        {Encode, Exact, "00000000000000000000039062499999999", Status::Ok, "}}}}}}}}"},
        {Encode, Exact, "39062500000000", Status::TooBig, ""},
        {Encode, Exact, "8 85", Status::NotANumber, ""},
        {Encode, Exact, "+885", Status::NotANumber, ""},
        {Encode, Exact, "   ", Status::NotANumber, ""},
        {Encode, Exact, "99999999999999999999x", Status::NotANumber, ""},
        {Encode, Total, "12a", Status::Ok, "00000000"},
        {Encode, Total, "39062500000885", Status::Ok, "000000HZ"},
        {Decode, Exact, "000J@WZ\x9C", Status::Ok, "123456789"},
        {Decode, Exact, " HZ", Status::Ok, "885"},
        {Decode, Exact, "0000000000000HZ", Status::Ok, "885"},
        {Decode, Exact, "100000000", Status::TooBig, ""},
        {Decode, Exact, "hz", Status::NotACode, ""},
        {Decode, Exact, "", Status::NotACode, ""},
        {Decode, Total, "hz", Status::Ok, "-1"},
        {Decode, Total, "100000000", Status::Ok, "39062500000000"},
    };
    for (const Case& row : cases) {
        Status status{};
        const std::string result = Converted(row.way, row.rules, row.text, status);
        EXPECT_EQ(StatusName(status), StatusName(row.status)) << row.text;
        if (row.status == Status::Ok) {
            EXPECT_EQ(result, row.result) << row.text;
        }
    }
}

TEST(Convert, TotalRulesRefuseOnlyOverflow) {
    char out[kNumberRoom];
    EXPECT_EQ(Convert(Direction::Encode, RuleSet::Total, Repeat('9', 400), out).status, Status::Overflow);
    EXPECT_EQ(Convert(Direction::Decode, RuleSet::Total, Repeat('}', 200), out).status, Status::Overflow);
    EXPECT_EQ(Message(Status::Overflow, "9", TextEncoding::Utf8), "Floating point overflow");
}

TEST(Message, QuotesTheItemAsGiven) {
    struct Row {
        Status status;
        std::string_view item;
        TextEncoding encoding;
        std::string_view message;
    };
    const Row rows[] = {
        {Status::NotANumber, "  12a", TextEncoding::Utf8, "not a decimal number: '12a'"},
        {Status::NotACode, "a\tb\x7F", TextEncoding::Utf8, "not a code: 'a?b?'"},
        {Status::NotACode, "\xC5\x93\xC5", TextEncoding::Utf8, "not a code: '\xC5\x93?'"},
        {Status::NotACode, "\x9C", TextEncoding::Windows1252, "not a code: '\x9C'"},
        {Status::TooBig,
         std::string_view("1234567890123456789012345678901234567890"
                          "1"),
         TextEncoding::Utf8, "too big for 8 symbols: '1234567890123456789012345678901234567890'..."},
    };
    for (const Row& row : rows) EXPECT_EQ(Message(row.status, row.item, row.encoding), row.message) << row.item;
}

TEST(Convert, ExactRulesMatchAPlainReadingAndPiecesMatchTheWhole) {
    std::mt19937_64 engine(50);
    const auto random = [&engine] { return static_cast<std::size_t>(engine()); };  // size_t is 32 bits on i386
    const std::string_view bytes = "0123456789 \tAZ}{a-\x9C\x80";
    for (int round = 0; round < RandomInputs(200'000); ++round) {
        std::string text(random() % 20, ' ');
        for (char& byte : text) byte = bytes[random() % (random() % 2 ? 10 : bytes.size())];
        for (const Direction way : {Direction::Encode, Direction::Decode}) {
            Status status{};
            const std::string whole = Converted(way, RuleSet::Exact, text, status);
            std::uint64_t value = 0;
            const Status plain = PlainExactStatus(way, text, value);
            ASSERT_EQ(StatusName(status), StatusName(plain)) << "'" << text << "'";
            if (status == Status::Ok) {
                char code[CodeLength];
                EncodeValue(value, code);
                ASSERT_EQ(whole, way == Direction::Encode ? std::string(code, CodeLength) : std::to_string(value))
                    << text;
            }
            for (const RuleSet rules : {RuleSet::Exact, RuleSet::Total}) {
                const std::string expected = Converted(way, rules, text, status);
                PieceReader reader(way, rules);
                for (std::size_t at = 0; at < text.size();) {
                    const std::size_t size = 1 + random() % 4;
                    reader.Read(std::string_view(text).substr(at, size));
                    at += size;
                }
                char out[kNumberRoom];
                const Result pieces = reader.Finish(out);
                ASSERT_EQ(StatusName(pieces.status), StatusName(status)) << "'" << text << "'";
                ASSERT_EQ(std::string(out, pieces.length), expected) << "'" << text << "'";
            }
        }
    }
}
