// SPDX-License-Identifier: MIT
// The format's reference arithmetic: the splitting operations, codes of any length by long
// division, and decimal text as a string.
#include "reference_arithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "arithmetic.h"

namespace base50_internal {
namespace {

constexpr int kDigitsPerChunk = 5;  // 50^5 is the largest power of 50 below 2^32
constexpr auto kPowersOf50 = [] {
    std::array<std::uint64_t, kDigitsPerChunk + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 50;
    return powers;
}();

// Writes the low `count` base-50 digits of `value` as symbols into out[0..count), from the right.
void WriteSymbols(std::uint64_t value, int count, char* out) {
    for (int position = count - 1; position >= 0; --position) {
        out[position] = CodeAlphabet[static_cast<std::size_t>(value % 50)];
        value /= 50;
    }
}

// A whole double of 2^64 or more, as little-endian 32-bit limbs (the largest needs 33), so
// that dividing needs no more than 64-bit arithmetic.
struct WideWhole {
    std::array<std::uint32_t, 34> limbs{};
    int used = 0;

    explicit WideWhole(double value) {
        const detail::WholeParts parts = detail::SplitWhole(value);  // exponent >= 12 here
        const int limb = parts.exponent / 32;
        const int bit = parts.exponent % 32;
        const std::uint64_t low = parts.significand << bit;  // 53 + 31 bits at most: three limbs
        limbs[static_cast<std::size_t>(limb)] = static_cast<std::uint32_t>(low);
        limbs[static_cast<std::size_t>(limb + 1)] = static_cast<std::uint32_t>(low >> 32);
        if (bit > 11)
            limbs[static_cast<std::size_t>(limb + 2)] = static_cast<std::uint32_t>(parts.significand >> (64 - bit));
        used = limb + 3;
    }

    // Divides in place by `divisor` (below 2^32) and returns the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int index = used - 1; index >= 0; --index) {
            const std::uint64_t dividend = (remainder << 32) | limbs[static_cast<std::size_t>(index)];
            limbs[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        while (used > 0 && limbs[static_cast<std::size_t>(used - 1)] == 0) --used;
        return static_cast<std::uint32_t>(remainder);
    }
};

}  // namespace

Result NumberToSymbolsTo(int SymbolCount, double Value, char* Code) noexcept {
    if (!(Value >= 0) || std::isinf(Value)) return {BASE50_INVALID_OPERATION, 0};
    if (SymbolCount <= 0) return {};
    const auto count = static_cast<std::size_t>(SymbolCount);
    constexpr double kTwoTo64 = 18446744073709551616.0;
    if (Value < kTwoTo64) {
        const auto whole = static_cast<std::uint64_t>(Value);
        if (static_cast<double>(whole) != Value) return {BASE50_INVALID_OPERATION, 0};
        WriteSymbols(whole, SymbolCount, Code);
        return {BASE50_OK, count};
    }
    // Splits off up to five base-50 digits at a time.
    std::memset(Code, CodeAlphabet[0], count);
    WideWhole wide(Value);
    for (int end = SymbolCount; end > 0 && wide.used > 0;) {
        const int digits = std::min(end, kDigitsPerChunk);
        WriteSymbols(wide.DivideBy(static_cast<std::uint32_t>(kPowersOf50[static_cast<std::size_t>(digits)])), digits,
                     Code + (end - digits));
        end -= digits;
    }
    return {BASE50_OK, count};
}

std::string NumberToDecimalText(double Value) {
    char text[kNumberRoom];
    return std::string(text, NumberToDecimalTextTo(Value, text));
}

constexpr std::uint64_t kLargestDivisor = 256;

bool IsDivisor(double divisor) {
    return detail::IsWhole(divisor) && divisor >= 1 && divisor <= static_cast<double>(kLargestDivisor);
}

// The quotient of a whole Value by a divisor of IsDivisor.
double WholeQuotient(double Value, std::uint64_t divisor) {
    const detail::WholeParts whole = detail::SplitWhole(Value);
    // Below 2^64 the extended quotient keeps enough fraction bits that truncating it gives the
    // integer quotient: its fraction is at most 1 - 1/divisor, rounding moves it less than that.
    if (detail::BitWidth(whole.significand) + whole.exponent <= 64)
        return detail::RoundToDouble((whole.significand << whole.exponent) / divisor, 0);
    // Above, long division gives the quotient's 64 significant bits, a rounding bit and a sticky bit.
    std::uint64_t quotient = whole.significand / divisor;
    std::uint64_t remainder = whole.significand % divisor;
    int exponent = whole.exponent;
    const auto nextBit = [&] {
        remainder <<= 1;
        const bool bit = remainder >= divisor;
        if (bit) remainder -= divisor;
        return bit;
    };
    for (int bit = detail::BitWidth(quotient); bit < 64; ++bit, --exponent)
        quotient = (quotient << 1) | (nextBit() ? 1 : 0);
    const bool roundBit = nextBit();
    if (roundBit && (remainder != 0 || (quotient & 1) != 0) && ++quotient == 0) {
        quotient = std::uint64_t{1} << 63;
        ++exponent;
    }
    if (exponent < 0) {  // truncated toward zero
        quotient >>= -exponent;
        exponent = 0;
    }
    return detail::RoundToDouble(quotient, exponent);
}

base50_status IntQuotient(double Value, double Divisor, double& Quotient) noexcept {
    if (!IsDivisor(Divisor) || !detail::IsWhole(Value)) return BASE50_INVALID_OPERATION;
    Quotient = WholeQuotient(Value, static_cast<std::uint64_t>(Divisor));
    return BASE50_OK;
}

base50_status IntRemainder(double Value, double Divisor, std::int32_t& Remainder) noexcept {
    if (!IsDivisor(Divisor) || !detail::IsWhole(Value)) return BASE50_INVALID_OPERATION;
    const auto divisor = static_cast<std::uint64_t>(Divisor);
    const double quotient = WholeQuotient(Value, divisor);
    // The product is exact in 64 bits, and so is the difference: the product is within a factor
    // of two of the value, so both align to the smaller exponent in fewer than 63 bits.
    const detail::WholeParts value = detail::SplitWhole(Value);
    detail::WholeParts product = detail::SplitWhole(quotient);
    product.significand *= divisor;
    if (product.significand == 0) product.exponent = value.exponent;
    const int low = std::min(value.exponent, product.exponent);
    const auto minuend = static_cast<std::int64_t>(value.significand << (value.exponent - low));
    const auto subtrahend = static_cast<std::int64_t>(product.significand << (product.exponent - low));
    const std::int64_t difference = minuend - subtrahend;  // the remainder is difference * 2^low
    if (difference == 0) {
        Remainder = 0;
        return BASE50_OK;
    }
    // It must convert to a 64-bit integer: from -2^63 up to, not including, 2^63.
    const std::uint64_t magnitude =
        difference < 0 ? 0 - static_cast<std::uint64_t>(difference) : static_cast<std::uint64_t>(difference);
    if (low >= 64) return BASE50_INVALID_OPERATION;
    const std::uint64_t limit = std::uint64_t{1} << (63 - low);
    if (magnitude > limit || (magnitude == limit && difference > 0)) return BASE50_INVALID_OPERATION;
    Remainder = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(difference) << low));
    return BASE50_OK;
}

}  // namespace base50_internal
