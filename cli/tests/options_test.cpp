// SPDX-License-Identifier: MIT
// Argument parsing: options around the verb, abbreviations, the column options, what is refused.
#include "options.h"

#include <gtest/gtest.h>

using namespace base50;
using namespace base50::cli;

TEST(ParseArguments, OptionsMayStandBeforeOrAfterTheVerbAndBeAbbreviated) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--lenient", "--encoding=windows-1252", "decode", "A", "B"},
                                               {"decode", "A", "--encoding", "windows-1252", "B", "--lenient"},
                                               {"decode", "--enc=CP1252", "--len", "--", "A", "B"}}) {
        const ParseResult parsed = ParseArguments(arguments);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->verb, Verb::Decode);
        EXPECT_EQ(parsed.options->encoding, TextEncoding::Windows1252);
        EXPECT_TRUE(parsed.options->lenient);
        EXPECT_EQ(parsed.options->operands, (std::vector<std::string>{"A", "B"}));
    }
}

TEST(ParseArguments, DoubleDashMakesTheRestOperands) {
    const ParseResult parsed = ParseArguments({"encode", "--", "--lenient", "-5"});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->lenient);
    EXPECT_EQ(parsed.options->operands, (std::vector<std::string>{"--lenient", "-5"}));
    EXPECT_EQ(parsed.options->encoding, TextEncoding::Utf8);
}

TEST(ParseArguments, ColumnOptions) {
    struct Row {
        std::vector<std::string> arguments;
        std::size_t field;
        std::optional<char> delimiter;
        std::size_t headerLines;
    };
    const Row rows[] = {
        {{"encode"}, 0, std::nullopt, 0},
        {{"-f", "2", "-d", ",", "--header", "encode"}, 2, ',', 1},
        {{"encode", "-f2", "-d;", "--header=3"}, 2, ';', 3},
        {{"--field=7", "--delimiter", "\t", "--head=0", "decode"}, 7, '\t', 0},
    };
    for (const auto& row : rows) {
        const ParseResult parsed = ParseArguments(row.arguments);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->field, row.field);
        EXPECT_EQ(parsed.options->delimiter, row.delimiter);
        EXPECT_EQ(parsed.options->headerLines, row.headerLines);
    }
}

TEST(ParseArguments, RefusesWhatItCannotRead) {
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {"--lenient"},
                                                         {"Encode"},
                                                         {"encode", "-x"},
                                                         {"encode", "--encoding=ascii"},
                                                         {"encode", "--encoding"},
                                                         {"--encoding", "encode"},
                                                         {"--field=0", "encode"},
                                                         {"-f", "x", "encode"},
                                                         {"-d", "ab", "encode"},
                                                         {"--header=x", "encode"},
                                                         {"--he", "encode"},
                                                         {"encode", "-1"}};
    for (const auto& arguments : cases)
        EXPECT_FALSE(ParseArguments(arguments).options) << testing::PrintToString(arguments);
}
