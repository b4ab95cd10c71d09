// SPDX-License-Identifier: MIT
// The limits of exact conversion, and the word tricks that work eight digits or symbols at a
// time in one 64-bit word (byte order made little-endian by byte_order.h, so the first byte is
// the lowest). Internal to the conversion library: each is defined here only.
#pragma once

#include <array>
#include <base50/code_format.h>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arithmetic.h"
#include "byte_order.h"

namespace base50_internal::detail {

// The format's limits (code_format.h), under the names the insides use. 50^8: the values that
// eight symbols hold, and the numbers that convert exactly both ways.
inline constexpr std::uint64_t kEightSymbolValues = BASE50_CODE_VALUES;
// The most digits a number below 50^8 has (without leading zeros).
inline constexpr std::size_t kMostRangeDigits = BASE50_CODE_VALUE_DIGITS;
// The most symbols whose value is always exact (below 2^53); they reach past 50^8.
inline constexpr std::size_t kMostExactSymbols = 9;
// 50^4: a value below 50^8 splits into two halves of four symbols, each two pairs of 50^2.
inline constexpr std::uint32_t kFourSymbolValues = 6'250'000;
inline constexpr std::uint32_t kTwoSymbolValues = 2'500;

static_assert(kEightSymbolValues == std::uint64_t{kFourSymbolValues} * kFourSymbolValues);
static_assert([] {
    std::size_t digits = 0;
    for (std::uint64_t largest = kEightSymbolValues - 1; largest != 0; largest /= 10) ++digits;
    return digits;
}() == kMostRangeDigits);
static_assert(kEightSymbolValues * 50 < kExactLimit, "nine symbols must stay exact");

inline constexpr std::uint64_t kAsciiZeros = 0x3030303030303030;
inline constexpr std::uint64_t kLowBits = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

inline constexpr std::array<std::uint64_t, 9> kSmallPowersOf10 = {1,      10,      100,      1000,     10000,
                                                                  100000, 1000000, 10000000, 100000000};

// Nonzero in each byte that is not '0'..'9'. Exact up to and including the first such byte;
// bytes after it may be marked wrongly (a carry), which no caller looks at.
inline std::uint64_t NonDigitBytes(std::uint64_t word) {
    const std::uint64_t values = word ^ kAsciiZeros;  // digits become 0..9, all else 10 and up
    return (values | (values + 0x0606060606060606)) & 0xF0F0F0F0F0F0F0F0;
}

inline bool AllDigits(std::uint64_t word) { return NonDigitBytes(word) == 0; }

// Index of the first marked byte of a word of marks, or 8 when none is.
inline unsigned FirstMarked(std::uint64_t marks) {
    return marks == 0 ? 8 : static_cast<unsigned>(std::countr_zero(marks)) / 8;
}

// The value of eight digits, each a byte holding 0..9 (an ASCII digit less '0'), the first byte
// most significant: pairs, then quads, then the eight, by multiply-and-shift.
inline std::uint32_t ValueOfEightDigits(std::uint64_t digits) {
    digits = digits * 10 + (digits >> 8);
    digits = (((digits & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
              (((digits >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
             32;
    return static_cast<std::uint32_t>(digits);
}

// The index of the first zero byte of a word (its first byte the lowest), or 8: a zero byte is
// one whose value less one borrows into its high bit. Exact up to the first zero byte.
inline unsigned FirstZeroByte(std::uint64_t word) { return FirstMarked((word - kLowBits) & ~word & kHighBits); }

// The high bit of each byte of `word` that is an LF. Exact in every byte: no carry crosses one.
inline std::uint64_t LineFeedBytes(std::uint64_t word) {
    constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t others = word ^ (kLowBits * '\n');
    return ~(((others & kLowSeven) + kLowSeven) | others) & kHighBits;
}

// A value below 50^8 as four base-2500 digits, most significant first: each one pair of symbols.
inline std::array<std::uint32_t, 4> SymbolPairIndices(std::uint64_t value) {
    const auto high = static_cast<std::uint32_t>(value / kFourSymbolValues);
    const auto low = static_cast<std::uint32_t>(value % kFourSymbolValues);
    return {high / kTwoSymbolValues, high % kTwoSymbolValues, low / kTwoSymbolValues, low % kTwoSymbolValues};
}

// The value of exactly eight symbols as four independent pairs; false if one is not a symbol.
inline bool EightSymbolsValue(const char* text, std::uint64_t& value) {
    const auto at = [text](int position) { return SymbolValue(text[position]); };
    const unsigned first = at(0) * 50 + at(1), second = at(2) * 50 + at(3);
    const unsigned third = at(4) * 50 + at(5), fourth = at(6) * 50 + at(7);
    const unsigned seen = at(0) | at(1) | at(2) | at(3) | at(4) | at(5) | at(6) | at(7);
    value =
        (std::uint64_t{first} * kTwoSymbolValues + second) * kFourSymbolValues + (third * kTwoSymbolValues + fourth);
    return (seen & 0x80) == 0;
}

// The value of a short code (up to kMostExactSymbols symbols), read two at a time; false if a
// byte is not a symbol.
inline bool ShortCodeValue(std::string_view text, std::uint64_t& value) {
    if (text.size() == 8) return EightSymbolsValue(text.data(), value);  // the encoder's length
    std::uint64_t exact = 0;
    unsigned seen = 0;  // every index ORed: kNotASymbol's high bit shows through, no index has it
    std::size_t position = 0;
    for (; position + 2 <= text.size(); position += 2) {
        const unsigned first = SymbolValue(text[position]);
        const unsigned second = SymbolValue(text[position + 1]);
        seen |= first | second;
        exact = exact * kTwoSymbolValues + first * 50 + second;
    }
    if (position < text.size()) {
        const unsigned last = SymbolValue(text[position]);
        seen |= last;
        exact = exact * 50 + last;
    }
    value = exact;
    return (seen & 0x80) == 0;
}

}  // namespace base50_internal::detail
