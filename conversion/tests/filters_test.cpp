// SPDX-License-Identifier: MIT
// The keystroke rules of the two fields, over every byte.
#include <gtest/gtest.h>

#include <base50/base50.hpp>

using namespace base50;

// Runs both key filters over all 256 byte values against rules restated here, then over a table of
// named keys: digits and backspace pass in both fields, the code field turns a-z into capitals,
// and other keys give a zero byte.
TEST(KeyFilters, EveryByte) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(testing::Message() << "byte " << byte);
        const char key = static_cast<char>(byte);
        const bool digit = byte >= '0' && byte <= '9';
        const bool backspace = byte == 8;
        const bool lower = byte >= 'a' && byte <= 'z';
        EXPECT_EQ(FilterNumberKey(key), digit || backspace ? key : '\0');
        // Lowercase a is 97 and capital A is 65, hence the 32. A capital typed directly is
        // refused.
        EXPECT_EQ(FilterCodeKey(key), digit || backspace ? key : lower ? static_cast<char>(byte - 32) : '\0');
    }
}

TEST(KeyFilters, NamedKeys) {
    struct Row {
        char key;
        char number;
        char code;
    };
    const Row rows[] = {
        {'7', '7', '7'}, {'a', 0, 'A'},  {'h', 0, 'H'},      {'H', 0, 0},  {'-', 0, 0},
        {'.', 0, 0},     {' ', 0, 0},    {'!', 0, 0},        {'\r', 0, 0}, {'\x1B', 0, 0},
        {'\xE4', 0, 0},  {'\x9C', 0, 0}, {'\b', '\b', '\b'}, {'\0', 0, 0}, {'z', 0, 'Z'},
    };
    for (const auto& row : rows) {
        // Without the unsigned cast, \xE4 would print as -28 where char is signed.
        SCOPED_TRACE(testing::Message() << "key " << int(static_cast<unsigned char>(row.key)));
        EXPECT_EQ(FilterNumberKey(row.key), row.number);
        EXPECT_EQ(FilterCodeKey(row.key), row.code);
    }
}
