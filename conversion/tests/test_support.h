// SPDX-License-Identifier: MIT
// What the conversion tests share: texts of one repeated byte, a 128-bit integer for exact
// references, and a check of a trap and its kind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "conversion.hpp"

inline std::string Repeat(char byte, std::size_t count) { return std::string(count, byte); }

// How many random inputs a sweep reads: `quick` in the everyday run, 20 million in the long one.
constexpr int RandomInputs(int quick) {
#ifdef BASE50_LONG_TESTS
    return quick < 20'000'000 ? 20'000'000 : quick;
#else
    return quick;
#endif
}

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 UInt128;
#endif

// Expects `statement` to throw FloatingPointError of the kind `expected` (Overflow or InvalidOperation); a
// statement that throws nothing fails with "nothing".
#define EXPECT_TRAP(statement, expected)                                                                           \
    do {                                                                                                           \
        std::string thrown = "nothing";                                                                            \
        try {                                                                                                      \
            statement;                                                                                             \
        } catch (const base50::FloatingPointError& error) {                                                        \
            thrown = error.kind() == base50::FloatingPointError::Kind::Overflow ? "Overflow" : "InvalidOperation"; \
        }                                                                                                          \
        EXPECT_EQ(thrown, #expected) << "from: " #statement;                                                       \
    } while (false)
