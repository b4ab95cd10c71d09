// SPDX-License-Identifier: MIT
// The code alphabet's lookup and the two base-50 splitting operations, in integers.
#include "arithmetic.h"

#include <algorithm>

namespace base50_internal {
namespace {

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

}  // namespace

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
