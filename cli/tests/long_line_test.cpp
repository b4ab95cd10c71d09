// SPDX-License-Identifier: MIT
// A long line converted as it is read in pieces: the output line and the message that
// converting the whole line gives, wherever the pieces are cut.
#include "long_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_conversion.h"

using namespace base50_internal::cli;

namespace {

// What the converter writes and reports, in order.
class RecordingSink final : public LongLineSink {
public:
    // Appending joins the separate writes into one text, so a test compares what was written and
    // not how often.
    void Write(std::string_view text) override { written.append(text); }
    void Report(std::string_view message) override { messages.emplace_back(message); }
    bool Stopped() const override { return false; }

    std::string written;
    std::vector<std::string> messages;
};

// Field 0 stands for the whole line, and real fields count from 1. Without a delimiter, blanks
// separate the fields: field 2 of " x   885\t y" is "885", and the blanks around it are kept in
// the output.
Options OptionsFor(Verb verb, std::size_t field = 0, std::optional<char> delimiter = std::nullopt, bool lenient = false,
                   base50_internal::TextEncoding encoding = base50_internal::TextEncoding::Utf8) {
    Options options;
    options.verb = verb;
    options.field = field;
    options.delimiter = delimiter;
    options.lenient = lenient;
    options.encoding = encoding;
    return options;
}

}  // namespace

// Each row is converted by ConvertLines on the whole line and by a LongLineConverter fed in
// pieces, and both must give the same `out` and `message`. Header rows take only the second way.
TEST(LongLineConverter, GivesTheWholeLinesOutputWhereverThePiecesAreCut) {
    using base50_internal::TextEncoding;
    struct Row {
        std::string name;
        Options options;
        std::string line;  // without its LF
        bool header;
        // Decides what a final CR means: "885\r" converts to 000000HZ when a newline follows, but
        // is refused as '885?' when the input ends there. The output line ends in "\n" either way.
        bool endedByNewline;
        std::string out;
        std::string message;  // none: ""
    };
    // Ten characters more than a message quotes, so the expected text is the first 40 nines
    // followed by "...".
    const std::string nines(50, '9');
    const Row rows[] = {
        {"a number", OptionsFor(Verb::Encode), "  885 ", false, true, "000000HZ\n", ""},
        {"leading zeros past a block", OptionsFor(Verb::Encode), std::string(100, '0') + "885", false, true,
         "000000HZ\n", ""},
        {"the line end's CR", OptionsFor(Verb::Encode), "885\r", false, true, "000000HZ\n", ""},
        {"a CR at the end of input", OptionsFor(Verb::Encode), "885\r", false, false, "\n",
         "not a decimal number: '885?'"},
        {"a CR inside", OptionsFor(Verb::Encode), "88\r5", false, true, "\n", "not a decimal number: '88?5'"},
        {"a UTF-8 symbol cut anywhere", OptionsFor(Verb::Decode), "000J@WZ\xC5\x93", false, true, "123456789\n", ""},
        {"Windows-1252", OptionsFor(Verb::Decode, 0, std::nullopt, false, TextEncoding::Windows1252), "000J@WZ\x9C",
         false, true, "123456789\n", ""},
        {"refused", OptionsFor(Verb::Encode), "12a", false, true, "\n", "not a decimal number: '12a'"},
        {"quoted to 40 characters", OptionsFor(Verb::Encode), nines, false, true, "\n",
         "too big for 8 symbols: '" + nines.substr(0, 40) + "'..."},
        {"lenient", OptionsFor(Verb::Encode, 0, std::nullopt, true), "12a", false, true, "00000000\n", ""},
        {"a delimited field", OptionsFor(Verb::Decode, 2, ','), "a,  HZ ,b", false, true, "a,885,b\n", ""},
        {"a blank-separated field", OptionsFor(Verb::Encode, 2), " x   885\t y", false, true, " x   000000HZ\t y\n",
         ""},
        {"an empty last field", OptionsFor(Verb::Encode, 3, ','), "a,b,", false, true, "a,b,\n",
         "not a decimal number: ''"},
        {"no field", OptionsFor(Verb::Encode, 3), "885 49", false, true, "885 49\n", "no field 3"},
        {"no field, lenient", OptionsFor(Verb::Encode, 3, std::nullopt, true), "885 49", false, true, "885 49\n", ""},
        {"a header line", OptionsFor(Verb::Encode, 2, ','), "id,number\r", true, true, "id,number\n", ""},
    };
    for (const Row& row : rows) {
        // The whole line, held, converts as the row says.
        if (!row.header) {
            SCOPED_TRACE(row.name + ", held whole");
            const std::string input = row.line + (row.endedByNewline ? "\n" : "");  // failures quote it
            Converted held;
            ConvertLines(row.options, input, 0, held);
            EXPECT_EQ(std::string(held.output.view()), row.out);
            // An assertion, because failures[0] is read below and must exist when the row expects
            // a message.
            ASSERT_EQ(held.failures.size(), row.message.empty() ? 0u : 1u);
            if (!row.message.empty()) {
                // A held line's failure is kept as a problem and its item; worded by
                // ProblemMessage, it must equal the text the sink is given for the same line in
                // pieces.
                EXPECT_EQ(ProblemMessage(held.failures[0].problem, held.failures[0].item, row.options), row.message);
            }
        }
        // The sizes run from single bytes to the whole line in one piece. In "000J@WZ\xC5\x93" the
        // symbol's two bytes are at 7 and 8, so sizes 1, 2, 4 and 8 cut between them.
        for (std::size_t pieceSize = 1; pieceSize <= row.line.size(); ++pieceSize) {
            SCOPED_TRACE(row.name + ", in pieces of " + std::to_string(pieceSize));
            RecordingSink sink;
            LongLineConverter converter(row.options);
            converter.Start(sink, row.header);
            for (std::size_t start = 0; start < row.line.size(); start += pieceSize)
                converter.Feed(std::string_view(row.line).substr(start, pieceSize));
            // The converter learns only here how the line ended, so a CR in the last piece cannot
            // be judged while feeding.
            converter.Finish(row.endedByNewline);
            EXPECT_EQ(sink.written, row.out);
            // A lenient row expects no failure: "12a" gives 00000000 and an empty message.
            EXPECT_EQ(converter.failed(), !row.message.empty());
            // Comparing the whole list also catches a second message for the same line.
            EXPECT_EQ(sink.messages,
                      row.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.message});
        }
    }
}

// One converter, line after line: nothing of a line carries over into the next.
TEST(LongLineConverter, StartsEachLineAfresh) {
    const Options options = OptionsFor(Verb::Decode, 2, ',');
    LongLineConverter converter(options);
    RecordingSink sink;
    converter.Start(sink, false);
    converter.Feed("a,H\xC5");  // a UTF-8 symbol's first byte, and no field end
    // The line ends inside the symbol, so the field is refused: its text is left out, while "a,"
    // and the line end are still written.
    converter.Finish(false);
    converter.Start(sink, false);
    converter.Feed("b,HZ\r");
    converter.Finish(true);
    // A leftover \xC5 or field count from the first line would spoil the second, where "b" must
    // again be field 1 and "HZ" must decode to 885.
    EXPECT_EQ(sink.written, "a,\nb,885\n");
    ASSERT_EQ(sink.messages.size(), 1u);
    // Asked after the second line, which converted, so the first line's failure must no longer
    // show.
    EXPECT_FALSE(converter.failed());
}
