// SPDX-License-Identifier: MIT
// What the conversion tests share: texts of one repeated byte, a 128-bit integer for exact
// references, and the total rules' results as text, a refusal as its name.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "conversion.hpp"
#include "reference_arithmetic.h"

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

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

// The total rules' result of a whole single-byte text, or the refusal's name in brackets
// ("[overflow]"): a row compares either with one string.
inline std::string Refused(base50_status status) {
    return "[" + std::string(base50_internal::StatusNameOf(status)) + "]";
}

inline std::string TotalEncoded(std::string_view text) {
    char code[base50_internal::CodeLength];
    const base50_internal::Result result = base50_internal::EncodeNumberTextTo(text, code);
    return result.ok() ? std::string(code, result.length) : Refused(result.status);
}

inline std::string TotalDecoded(std::string_view text) {
    char number[base50_internal::kNumberRoom];
    const base50_internal::Result result = base50_internal::DecodeCodeTextTo(text, number);
    return result.ok() ? std::string(number, result.length) : Refused(result.status);
}

// The library's code of a value (NumberToCodeTo) for CodeLength symbols, the reference
// arithmetic's for any other count; or the refusal's name in brackets.
inline std::string SymbolsOf(int count, double value) {
    std::string symbols(count > 0 ? static_cast<std::size_t>(count) : 0, '\0');
    const base50_internal::Result result = count == base50_internal::CodeLength
                                               ? base50_internal::NumberToCodeTo(value, symbols.data())
                                               : base50_internal::NumberToSymbolsTo(count, value, symbols.data());
    return result.ok() ? symbols : Refused(result.status);
}
