// Number text -> eight-symbol code.
#include <array>
#include <cmath>
#include <cstdint>

#include "arithmetic.h"

namespace base50 {
namespace {

unsigned DigitValue(char byte) { return static_cast<unsigned char>(byte) - unsigned{'0'}; }

// Writes the low `count` base-50 digits of `value` as symbols into out[0..count), from the right.
void WriteSymbols(std::uint64_t value, int count, char* out) {
    for (int position = count - 1; position >= 0; --position) {
        out[position] = CodeAlphabet[value % 50];
        value /= 50;
    }
}

// A whole double of 2^64 or more, as little-endian 64-bit limbs (the largest needs 16).
struct WideWhole {
    std::array<std::uint64_t, 17> limbs{};
    int used = 0;

    explicit WideWhole(double value) {
        int exponent = 0;
        const double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
        const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int shift = exponent - 53;  // >= 12 here
        const int limb = shift / 64;
        const int bit = shift % 64;
        limbs[limb] = significand << bit;
        if (bit != 0) limbs[limb + 1] = significand >> (64 - bit);
        used = limb + 2;
    }

    // Divides in place by `divisor` and returns the remainder.
    unsigned DivideBy(unsigned divisor) {
        detail::UInt128 remainder = 0;
        for (int index = used - 1; index >= 0; --index) {
            const detail::UInt128 dividend = (remainder << 64) | limbs[index];
            limbs[index] = static_cast<std::uint64_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        while (used > 0 && limbs[used - 1] == 0) --used;
        return static_cast<unsigned>(remainder);
    }
};

}  // namespace

double DigitsToNumber(std::string_view Text) {
    std::size_t position = 0;
    std::uint64_t exact = 0;
    for (; position < Text.size(); ++position) {
        const unsigned digit = DigitValue(Text[position]);
        if (digit > 9) return 0.0;
        if (exact > (detail::kExactLimit - 9) / 10) break;
        exact = exact * 10 + digit;
    }
    double value = static_cast<double>(exact);
    for (; position < Text.size(); ++position) {
        const unsigned digit = DigitValue(Text[position]);
        if (digit > 9) return 0.0;
        value = detail::StoreChecked(static_cast<long double>(value) * 10 + digit);
    }
    return value;
}

std::string NumberToCode(int SymbolCount, double Value) {
    if (SymbolCount <= 0) return {};
    if (!(Value >= 0) || std::isinf(Value)) ThrowInvalidOperation();

    std::string code(static_cast<std::size_t>(SymbolCount), CodeAlphabet[0]);
    constexpr double kTwoTo64 = 18446744073709551616.0;
    if (Value < kTwoTo64) {
        const auto whole = static_cast<std::uint64_t>(Value);
        if (static_cast<double>(whole) != Value) ThrowInvalidOperation();
        WriteSymbols(whole, SymbolCount, code.data());
        return code;
    }
    WideWhole wide(Value);
    for (int position = SymbolCount - 1; position >= 0 && wide.used > 0; --position)
        code[static_cast<std::size_t>(position)] = CodeAlphabet[wide.DivideBy(50)];
    return code;
}

std::string EncodeNumberText(std::string_view Text) {
    return NumberToCode(CodeLength, DigitsToNumber(Text));
}

bool IsDigitText(std::string_view Text) {
    for (const char byte : Text)
        if (DigitValue(byte) > 9) return false;
    return true;
}

}  // namespace base50
