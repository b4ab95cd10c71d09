// SPDX-License-Identifier: MIT
// Argument parsing: options around the verb, both forms of --encoding, and what is refused.
#include <gtest/gtest.h>

#include "options.h"

using namespace base50::cli;

TEST(ParseArguments, OptionsMayStandBeforeOrAfterTheVerb) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--strict", "--encoding=windows-1252", "decode", "A", "B"},
             {"decode", "A", "--encoding", "windows-1252", "B", "--strict"},
             {"decode", "--encoding=CP1252", "--strict", "--", "A", "B"}}) {
        const ParseResult parsed = ParseArguments(arguments);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->verb, Verb::Decode);
        EXPECT_EQ(parsed.options->encoding, TextEncoding::Windows1252);
        EXPECT_TRUE(parsed.options->strict);
        EXPECT_EQ(parsed.options->operands, (std::vector<std::string>{"A", "B"}));
    }
}

TEST(ParseArguments, DoubleDashMakesTheRestOperands) {
    const ParseResult parsed = ParseArguments({"encode", "--", "--strict", "-5"});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->strict);
    EXPECT_EQ(parsed.options->operands, (std::vector<std::string>{"--strict", "-5"}));
    EXPECT_EQ(parsed.options->encoding, TextEncoding::Utf8);
}

TEST(ParseArguments, RefusesWhatItCannotRead) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--strict"}, {"Encode"}, {"encode", "-x"}, {"encode", "--encoding=ascii"}, {"encode", "--encoding"},
        {"--encoding", "encode"}};
    for (const auto& arguments : cases) EXPECT_FALSE(ParseArguments(arguments).options);
}
