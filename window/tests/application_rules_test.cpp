// SPDX-License-Identifier: MIT
// The application's rules, without a toolkit: built and run on every platform the window is.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ApplicationRules.h"

// Calls four rule functions with fixed inputs and compares the results with literals, printing the
// input when a table row fails. The tests share no state, so their order does not matter.
TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotInLowercaseAfterTheFirstLetter) {
    const struct {
        std::string_view path, title;
    } cases[] = {
        {"/usr/bin/base50", "base50"},
        {"C:/BASE50.EXE", "Base50"},
        {"C:\\Program Files\\base50\\BASE50.EXE", "Base50"},
        {"My.Tool.exe", "My"},
        {"", ""},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(ApplicationTitle(path), title) << path;
}

// The characters have to be compared as unsigned: as a negative signed char, 0xE9 would sort
// before the dot. A closing bracket is 0x29, below the dot's 0x2E, so it gets no dot, while the
// question mark, 0x3F, does.
TEST(ErrorBoxText, EndsWithADotWhenTheLastCharacterSortsAfterIt) {
    const struct {
        std::string_view message, text;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Done.", "Done."},
        {"Why?", "Why?."},
        {"(a)", "(a)"},
        {"", ""},
        {"caf\xE9", "caf\xE9."},  // a Windows-1252 byte above 0x7F sorts after "."
    };
    for (const auto& [message, text] : cases) EXPECT_EQ(ErrorBoxText(message), text) << message;
}

TEST(FirstLine, EndsAtTheFirstLineBreakOfAnyKind) {
    for (const std::u16string_view pasted : {u"12a\n34", u"12a\r34", u"12a\r\n34", u"12a"})
        EXPECT_EQ(FirstLine(pasted), u"12a");
    EXPECT_EQ(FirstLine(u"\r\n34"), u"");
    EXPECT_EQ(FirstLine(u"12\n34\r56"), u"12");
}

TEST(FailureOf, GivesWhatAHandlerThrowsAsAMessage) {
    EXPECT_EQ(FailureOf([] {}), std::nullopt);
    EXPECT_EQ(FailureOf([] { throw std::overflow_error("Floating point overflow"); }), "Floating point overflow");
    // An int carries no message to read, so a fixed text takes its place.
    EXPECT_EQ(FailureOf([] { throw 42; }), "Unknown error");
}
