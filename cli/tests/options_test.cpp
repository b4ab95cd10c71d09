// SPDX-License-Identifier: MIT
// Argument parsing: options around the verb, abbreviations, the column options, what is refused.
#include "options.h"

#include <gtest/gtest.h>

using namespace base50_internal;
using namespace base50_internal::cli;

// Three spellings of one command must parse alike, with the operands in their given order even
// when an option stands between them.
TEST(ParseArguments, OptionsMayStandBeforeOrAfterTheVerbAndBeAbbreviated) {
    // In the last spelling "--enc" and "--len" are shortened names and CP1252 is another name for
    // windows-1252. The "--" ends the options and is not itself an operand.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--lenient", "--encoding=windows-1252", "decode", "A", "B"},
                                               {"decode", "A", "--encoding", "windows-1252", "B", "--lenient"},
                                               {"decode", "--enc=CP1252", "--len", "--", "A", "B"}}) {
        const ParseResult parsed = ParseArguments(arguments);
        // Stops here on a refusal, since the lines below dereference the options, and prints the
        // parser's own words.
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->verb, Verb::Decode);
        EXPECT_EQ(parsed.options->encoding, TextEncoding::Windows1252);
        EXPECT_TRUE(parsed.options->lenient);
        EXPECT_EQ(parsed.options->operands, (std::vector<std::string>{"A", "B"}));
    }
}

TEST(ParseArguments, DoubleDashMakesTheRestOperands) {
    // Before the "--" an argument such as "-5" would be read as an option, as "-1" is in the
    // refusals below.
    const ParseResult parsed = ParseArguments({"encode", "--", "--lenient", "-5"});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->lenient);
    EXPECT_EQ(parsed.options->operands, (std::vector<std::string>{"--lenient", "-5"}));
    // No encoding was given, so this is the default.
    EXPECT_EQ(parsed.options->encoding, TextEncoding::Utf8);
}

TEST(ParseArguments, ColumnOptions) {
    struct Row {
        std::vector<std::string> arguments;
        std::size_t field;
        std::optional<char> delimiter;
        std::size_t headerLines;
    };
    // A bare "--header" means one line and does not take the next argument, so "encode" after it
    // is still the verb; another count needs "=", as in "--header=3". "-f" and "-d" take their
    // value attached or as the next argument. "--head" is long enough to tell --header from
    // --help, which "--he" is not.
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

// Each refusal with its words; base50-cli prints them after "base50-cli: " and exits 2.
TEST(ParseArguments, RefusesWhatItCannotRead) {
    struct Row {
        std::vector<std::string> arguments;
        std::string error;
    };
    // An option that requires a value takes whatever comes next: in "--encoding encode" the verb
    // is used up as the encoding's name, and that is what the error reports. Verbs are matched
    // with their case, so "Encode" is unknown. Field 0 is refused although it is the default, as
    // it means that no field was chosen.
    const Row rows[] = {
        {{}, "missing command 'encode' or 'decode'"},
        {{"--lenient"}, "missing command 'encode' or 'decode'"},
        {{"Encode"}, "unknown command 'Encode' (expected 'encode' or 'decode')"},
        {{"translate", "1"}, "unknown command 'translate' (expected 'encode' or 'decode')"},
        {{"encode", "-x"}, "invalid option -- 'x'"},
        {{"encode", "-1"}, "invalid option -- '1'"},
        {{"encode", "--bogus"}, "unrecognized option '--bogus'"},
        {{"--he", "encode"}, "option '--he' is ambiguous; possibilities: '--header' '--help'"},
        {{"encode", "--encoding"}, "option '--encoding' requires an argument"},
        {{"encode", "--encoding=ascii"}, "unknown encoding 'ascii' (expected 'utf-8' or 'windows-1252')"},
        {{"--encoding", "encode"}, "unknown encoding 'encode' (expected 'utf-8' or 'windows-1252')"},
        {{"--field=0", "encode"}, "invalid field number: '0' (fields count from 1)"},
        {{"-f", "x", "encode"}, "invalid field number: 'x' (fields count from 1)"},
        {{"-d", "ab", "encode"}, "the delimiter must be a single character: 'ab'"},
        {{"--header=x", "encode"}, "invalid number of header lines: 'x'"},
    };
    for (const auto& row : rows) {
        const ParseResult parsed = ParseArguments(row.arguments);
        // An expectation and not an assertion, so one wrong row does not hide the others; the
        // printed arguments tell which row it was.
        EXPECT_FALSE(parsed.options) << testing::PrintToString(row.arguments);
        EXPECT_EQ(parsed.error, row.error) << testing::PrintToString(row.arguments);
    }
}
