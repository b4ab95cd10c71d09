// Shared arithmetic of the encoder and decoder; internal to the conversion library.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base50.h"

namespace base50::detail {

[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalidOperation();

static_assert(std::numeric_limits<long double>::digits == 64,
              "conversions need the 64-bit-significand extended format for their intermediates");

// Whole numbers up to 2^53 are exact in a double, so integer arithmetic below it gives the
// same doubles as the extended-precision rule.
inline constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;

// GCC's 128-bit integer, for exact work on wide whole numbers.
__extension__ typedef unsigned __int128 UInt128;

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

// Stores an extended intermediate into a double; a result past the largest double traps.
inline double StoreChecked(long double extended) {
    const double stored = static_cast<double>(extended);
    if (std::isinf(stored)) ThrowOverflow();
    return stored;
}

// value * Base + digit, formed in extended precision and rounded once to double; a result past
// the largest double traps.
inline double MultiplyAdd(double value, unsigned base, unsigned digit) {
    return StoreChecked(static_cast<long double>(value) * base + digit);
}

// The positional reading both conversions share: integers while the value stays below 2^53,
// then one extended-precision step per digit. `DigitOf` gives a byte's digit, Base or more when
// the byte is not one.
template <unsigned Base, typename DigitOf>
void FoldPositional(PositionalFold& state, std::string_view piece, DigitOf digitOf) {
    if (state.invalid) return;
    std::size_t position = 0;
    if (!state.wide) {
        for (; position < piece.size(); ++position) {
            const unsigned digit = digitOf(piece[position]);
            if (digit >= Base) {
                state.invalid = true;
                return;
            }
            if (state.exact > (kExactLimit - (Base - 1)) / Base) {
                state.wide = true;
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
    }
}

inline double FoldedValue(const PositionalFold& state) {
    return state.wide ? state.value : static_cast<double>(state.exact);
}

}  // namespace base50::detail
