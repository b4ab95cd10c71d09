// SPDX-License-Identifier: MIT
// Shared arithmetic of the encoder and decoder; internal to the conversion library. The
// format's reference arithmetic, which the tests hold it against, is in tests/reference_arithmetic.h.
//
// The folds round like the 64-bit-significand extended format (x87's), but are written with
// 64-bit integers only, so every machine and compiler gives the same bits.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "batch.hpp"
#include "conversion.hpp"

namespace base50_internal::detail {

// Whole numbers up to 2^53 are exact in a double, so integer arithmetic below it gives the
// same doubles as the extended-precision rule.
inline constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;

inline constexpr std::uint8_t kNotASymbol = 0xFF;
static_assert(CodeAlphabet.size() <= 0x80, "kNotASymbol's high bit must be unused by every index");

// Byte -> digit value of the symbol, or kNotASymbol.
inline constexpr std::array<std::uint8_t, 256> kSymbolValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotASymbol);
    for (std::size_t index = 0; index < CodeAlphabet.size(); ++index)
        values[static_cast<unsigned char>(CodeAlphabet[index])] = static_cast<std::uint8_t>(index);
    return values;
}();

inline unsigned SymbolValue(char byte) { return kSymbolValues[static_cast<unsigned char>(byte)]; }

// A double's bits and back. By memcpy, which compilers turn into one register move: some
// standard libraries the library is built with lack std::bit_cast.
inline std::uint64_t BitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double DoubleOfBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// std::bit_width as an int, which is what it is for.
inline int BitWidth(std::uint64_t value) { return static_cast<int>(std::bit_width(value)); }

inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
inline constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;

// A whole number as significand * 2^exponent, with the exponent at least 0.
struct WholeParts {
    std::uint64_t significand;
    int exponent;
};

// The parts of a whole, non-negative, finite double.
inline WholeParts SplitWhole(double value) {
    const auto bits = BitsOf(value);
    const auto biased = static_cast<int>(bits >> 52);
    if (biased == 0) return {0, 0};  // zero: no other subnormal is whole
    WholeParts parts{(bits & kFractionMask) | kHiddenBit, biased - 1075};
    if (parts.exponent < 0) {  // below 2^52: the bits shifted out are zero
        parts.significand >>= -parts.exponent;
        parts.exponent = 0;
    }
    return parts;
}

inline bool IsWhole(double value) {
    if (!(value >= 0) || value > std::numeric_limits<double>::max()) return false;  // negative, NaN or infinite
    const auto biased = static_cast<int>(BitsOf(value) >> 52);
    if (value == 0 || biased >= 1075) return true;
    if (biased < 1023) return false;  // between 0 and 1
    return (BitsOf(value) & (kFractionMask >> (biased - 1023))) == 0;
}

// significand * 2^exponent (a whole number) rounded to double, to nearest with ties to even; a
// result past the largest double is infinity, as a masked overflow gives, for the caller to report.
inline double RoundToDouble(std::uint64_t significand, int exponent) {
    if (significand == 0) return 0.0;
    const int leading = std::countl_zero(significand);
    significand <<= leading;  // the top bit at 63: 11 bits below a double's 53
    std::uint64_t kept = significand >> 11;
    const std::uint64_t dropped = significand & 0x7FF;
    exponent += 11 - leading;
    // Without branches: the dropped bits are as good as random, so a branch would be mispredicted.
    kept += static_cast<std::uint64_t>(dropped > 0x400) | (static_cast<std::uint64_t>(dropped == 0x400) & kept & 1);
    if (kept == kHiddenBit << 1) {
        kept >>= 1;
        ++exponent;
    }
    const int biased = exponent + 52 + 1023;  // of the leading bit; at least 1023 for whole numbers
    if (biased >= 2047) return std::numeric_limits<double>::infinity();
    return DoubleOfBits((static_cast<std::uint64_t>(biased) << 52) | (kept & kFractionMask));
}

// value * base + digit for a whole double `value`, base up to 64 and digit below it: the sum
// rounded to a 64-bit significand (nearest, ties to even), then to double; past the largest
// double, infinity. This is what x87 arithmetic gives for the same expression.
inline double MultiplyAdd(double value, unsigned base, unsigned digit) {
    const WholeParts whole = SplitWhole(value);
    const std::uint64_t product = whole.significand * base;                                 // below 2^59: exact
    if (whole.exponent <= 5) return RoundToDouble((product << whole.exponent) + digit, 0);  // below 2^64
    // From here the digit lies below the product's lowest bit.
    const int dropped = BitWidth(product) + whole.exponent - 64;  // bits below 64 significant ones
    if (dropped <= 0) return RoundToDouble((product << whole.exponent) | digit, 0);
    std::uint64_t kept = (product << (whole.exponent - dropped)) | (dropped < 6 ? digit >> dropped : 0);
    if (dropped <= 6) {  // the digit reaches the rounding bit
        const std::uint64_t rest = digit & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        kept += static_cast<std::uint64_t>(rest > half) | (static_cast<std::uint64_t>(rest == half) & kept & 1);
        if (kept == 0) return RoundToDouble(std::uint64_t{1} << 63, dropped + 1);  // rounded up to 2^64
    }
    return RoundToDouble(kept, dropped);
}

// The positional reading both conversions share: integers while the value stays below 2^53,
// then one extended-precision step per digit. `DigitOf` gives a byte's digit, Base or more when
// the byte is not one. Past the largest double the fold stops, marked as overflowed.
template <unsigned Base, typename DigitOf>
void FoldPositional(PositionalFold& state, std::string_view piece, DigitOf digitOf) {
    if (state.invalid || state.overflowed) return;
    std::size_t position = 0;
    if (!state.large) {
        for (; position < piece.size(); ++position) {
            const unsigned digit = digitOf(piece[position]);
            if (digit >= Base) {
                state.invalid = true;
                return;
            }
            if (state.exact > (kExactLimit - (Base - 1)) / Base) {
                state.large = true;
                state.value = static_cast<double>(state.exact);
                break;
            }
            state.exact = state.exact * Base + digit;
        }
    }
    for (; position < piece.size(); ++position) {
        const unsigned digit = digitOf(piece[position]);
        if (digit >= Base) {
            state.invalid = true;
            return;
        }
        state.value = MultiplyAdd(state.value, Base, digit);
        if (state.value > std::numeric_limits<double>::max()) {
            state.overflowed = true;
            return;
        }
    }
}

inline double FoldedValue(const PositionalFold& state) {
    return state.large ? state.value : static_cast<double>(state.exact);
}

}  // namespace base50_internal::detail
