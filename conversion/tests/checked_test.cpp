// SPDX-License-Identifier: MIT
// The rule sets as results: a table of named cases, whole texts against the same texts read in
// pieces, and the exact rules against a plain reading of them.
#include <random>

#include "batch.hpp"
#include "conversion.hpp"
#include "test_support.h"

using namespace base50_internal;

namespace {

// The comparison of result is skipped for a row that expects a refusal, so its empty text there
// claims nothing. The views point at string literals and stay valid for the whole run.
struct Case {
    Direction way;
    RuleSet rules;
    std::string_view text;
    base50_status status;
    std::string_view result;  // when Ok
};

// The text is cut out of the buffer by the length the conversion reports, so no terminating zero
// is needed. The status goes back through the reference, overwriting what the caller had there.
std::string Converted(Direction way, RuleSet rules, std::string_view text, base50_status& status) {
    char out[kNumberRoom];
    const Result result = Convert(way, rules, text, out);
    status = result.status;
    return std::string(out, result.length);
}

// The exact rules read plainly: blanks around one or more digits (or symbols), below 50^8.
base50_status PlainExactStatus(Direction way, std::string_view text, std::uint64_t& value) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    const base50_status refusal = way == Direction::Encode ? BASE50_NOT_A_NUMBER : BASE50_NOT_A_CODE;
    // An empty text and one of blanks alone both end here, so at least one digit or symbol is
    // required.
    if (first == std::string_view::npos) return refusal;
    const std::string_view body = text.substr(first, last - first + 1);
    long double exact = 0;  // enough for a refusal as too big; only values below 50^8 are kept
    for (const char byte : body) {
        // A symbol's place in CodeAlphabet is its digit value: H is 17 and Z is 35, so HZ reads as
        // 17 * 50 + 35 = 885. A blank inside the body is no digit either, which refuses "8 85".
        const int digit = way == Direction::Encode ? (byte >= '0' && byte <= '9' ? byte - '0' : -1)
                          : CodeAlphabet.find(byte) == std::string_view::npos
                              ? -1
                              : static_cast<int>(CodeAlphabet.find(byte));
        // The size is judged only after the whole body has been read, so a bad byte outranks a
        // number that is too big: "99999999999999999999x" is not a number, rather than too big.
        if (digit < 0) return refusal;
        exact = exact * (way == Direction::Encode ? 10 : 50) + digit;
    }
    // 50^8 is 39062500000000, the first value that eight symbols cannot hold; one less is still
    // accepted. The cast below relies on this check, and value stays untouched on every refusal.
    if (exact >= 39062500000000.0L) return BASE50_TOO_BIG;
    value = static_cast<std::uint64_t>(exact);
    return BASE50_OK;
}

}  // namespace

TEST(Convert, NamedCases) {
    using enum Direction;
    using enum RuleSet;
    // The rows sit on both sides of each limit. Leading zeros do not count towards the size, in
    // numbers or in codes. Under the total rules a number keeps only its remainder by 50^8, so
    // 39062500000885 gives the code of 885, while "12a" gives the code of zero and a text with a
    // non-symbol decodes to -1.
    const Case cases[] = {
        {Encode, Exact, "885", BASE50_OK, "000000HZ"},
        {Encode, Exact, " \t000885\t ", BASE50_OK, "000000HZ"},
        {Encode, Exact, "39062499999999", BASE50_OK, "}}}}}}}}"},
        {Encode, Exact, "00000000000000000000039062499999999", BASE50_OK, "}}}}}}}}"},
        {Encode, Exact, "39062500000000", BASE50_TOO_BIG, ""},
        {Encode, Exact, "8 85", BASE50_NOT_A_NUMBER, ""},
        {Encode, Exact, "+885", BASE50_NOT_A_NUMBER, ""},
        {Encode, Exact, "   ", BASE50_NOT_A_NUMBER, ""},
        {Encode, Exact, "99999999999999999999x", BASE50_NOT_A_NUMBER, ""},
        {Encode, Total, "12a", BASE50_OK, "00000000"},
        {Encode, Total, "39062500000885", BASE50_OK, "000000HZ"},
        {Decode, Exact, "000J@WZ\x9C", BASE50_OK, "123456789"},
        {Decode, Exact, " HZ", BASE50_OK, "885"},
        {Decode, Exact, "0000000000000HZ", BASE50_OK, "885"},
        {Decode, Exact, "100000000", BASE50_TOO_BIG, ""},
        {Decode, Exact, "hz", BASE50_NOT_A_CODE, ""},
        {Decode, Exact, "", BASE50_NOT_A_CODE, ""},
        {Decode, Total, "hz", BASE50_OK, "-1"},
        {Decode, Total, "100000000", BASE50_OK, "39062500000000"},
    };
    for (const Case& row : cases) {
        base50_status status{};
        const std::string result = Converted(row.way, row.rules, row.text, status);
        EXPECT_EQ(StatusNameOf(status), StatusNameOf(row.status)) << row.text;
        if (row.status == BASE50_OK) {
            EXPECT_EQ(result, row.result) << row.text;
        }
    }
}

// The largest double is about 1.8 * 10^308. 400 nines pass it, and so do 200 symbols of value 49,
// which make 50^200 - 1, about 10^340. The overflow message does not quote the item.
TEST(Convert, TotalRulesRefuseOnlyOverflow) {
    char out[kNumberRoom];
    EXPECT_EQ(Convert(Direction::Encode, RuleSet::Total, Repeat('9', 400), out).status, BASE50_OVERFLOW);
    EXPECT_EQ(Convert(Direction::Decode, RuleSet::Total, Repeat('}', 200), out).status, BASE50_OVERFLOW);
    EXPECT_EQ(MessageText(BASE50_OVERFLOW, "9", TextEncoding::Utf8), "Floating point overflow");
}

TEST(Message, QuotesTheItemAsGiven) {
    struct Row {
        base50_status status;
        std::string_view item;
        TextEncoding encoding;
        std::string_view message;
    };
    // Outer blanks are left out of the quote, and a control byte or a broken UTF-8 sequence shows
    // as one question mark. The byte 0x9C stands as it is in Windows-1252, where it is a whole
    // character. The last item has 41 characters: 40 are quoted and the dots after the closing
    // quote mark the cut.
    const Row rows[] = {
        {BASE50_NOT_A_NUMBER, "  12a", TextEncoding::Utf8, "not a decimal number: '12a'"},
        {BASE50_NOT_A_CODE, "a\tb\x7F", TextEncoding::Utf8, "not a code: 'a?b?'"},
        {BASE50_NOT_A_CODE, "\xC5\x93\xC5", TextEncoding::Utf8, "not a code: '\xC5\x93?'"},
        {BASE50_NOT_A_CODE, "\x9C", TextEncoding::Windows1252, "not a code: '\x9C'"},
        {BASE50_TOO_BIG,
         std::string_view("1234567890123456789012345678901234567890"
                          "1"),
         TextEncoding::Utf8, "too big for 8 symbols: '1234567890123456789012345678901234567890'..."},
    };
    for (const Row& row : rows) EXPECT_EQ(MessageText(row.status, row.item, row.encoding), row.message) << row.item;
}

TEST(Convert, ExactRulesMatchAPlainReadingAndPiecesMatchTheWhole) {
    // The fixed seed lets a failing round be repeated with the same build.
    std::mt19937_64 engine(50);
    const auto random = [&engine] { return static_cast<std::size_t>(engine()); };  // size_t is 32 bits on i386
    const std::string_view bytes = "0123456789 \tAZ}{a-\x9C\x80";
    for (int round = 0; round < RandomInputs(200'000); ++round) {
        std::string text(random() % 20, ' ');
        // The first ten bytes of the set are the digits. About half the draws are limited to them,
        // so that enough texts are valid numbers and the accepting path is tested as well as the
        // refusals.
        for (char& byte : text) byte = bytes[random() % (random() % 2 ? 10 : bytes.size())];
        for (const Direction way : {Direction::Encode, Direction::Decode}) {
            base50_status status{};
            const std::string whole = Converted(way, RuleSet::Exact, text, status);
            std::uint64_t value = 0;
            const base50_status plain = PlainExactStatus(way, text, value);
            ASSERT_EQ(StatusNameOf(status), StatusNameOf(plain)) << "'" << text << "'";
            if (status == BASE50_OK) {
                char code[CodeLength];
                // The code comes from the library's own writer, so for encoding this compares how
                // the text was read, not how symbols are written. For decoding the expected text
                // is simply the value in decimal.
                EncodeValueTo(value, code);
                ASSERT_EQ(whole, way == Direction::Encode ? std::string(code, CodeLength) : std::to_string(value))
                    << text;
            }
            for (const RuleSet rules : {RuleSet::Exact, RuleSet::Total}) {
                // This overwrites status with the outcome under the rule set of this turn, and the
                // comparison with the pieces below uses that one.
                const std::string expected = Converted(way, rules, text, status);
                PieceReader reader(way, rules);
                // Pieces are one to four bytes long, so blanks, digits and bad bytes fall on
                // either side of a cut. substr shortens the last piece, and at may then pass the
                // end, which stops the loop. An empty text is never read at all, yet Finish must
                // still give the same answer as the whole.
                for (std::size_t at = 0; at < text.size();) {
                    const std::size_t size = 1 + random() % 4;
                    reader.Read(std::string_view(text).substr(at, size));
                    at += size;
                }
                char out[kNumberRoom];
                const Result pieces = reader.Finish(out);
                ASSERT_EQ(StatusNameOf(pieces.status), StatusNameOf(status)) << "'" << text << "'";
                // The text is compared after a refusal too, so both ways must also report the same
                // length then.
                ASSERT_EQ(std::string(out, pieces.length), expected) << "'" << text << "'";
            }
        }
    }
}
