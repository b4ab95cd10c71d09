// SPDX-License-Identifier: MIT
// The keystroke rules of the two fields, over every byte.
#include "key_filters.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace base50_internal;

// The keys each field keeps, written out (the code field's letters turned uppercase); every
// other byte types nothing.
TEST(KeyFilters, EveryByte) {
    const std::string_view numberKeeps = "0123456789\b";
    const std::string_view codeTakes = "0123456789\babcdefghijklmnopqrstuvwxyz";
    const std::string_view codeGives = "0123456789\bABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(testing::Message() << "byte " << byte);
        const char key = static_cast<char>(byte);
        const std::size_t number = numberKeeps.find(key), code = codeTakes.find(key);
        EXPECT_EQ(FilterNumberKey(key), number == std::string_view::npos ? '\0' : key);
        EXPECT_EQ(FilterCodeKey(key), code == std::string_view::npos ? '\0' : codeGives[code]);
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
        SCOPED_TRACE(testing::Message() << "key " << int(static_cast<unsigned char>(row.key)));
        EXPECT_EQ(FilterNumberKey(row.key), row.number);
        EXPECT_EQ(FilterCodeKey(row.key), row.code);
    }
}
