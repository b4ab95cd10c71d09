// The code alphabet's lookup and the two base-50 splitting operations.
#include <cmath>

#include "arithmetic.h"

namespace base50 {

void detail::ThrowOverflow() { throw FloatingPointError(std::string(kOverflowMessage)); }

void detail::ThrowInvalidOperation() { throw FloatingPointError(std::string(kInvalidOperationMessage)); }

int SymbolIndex(char Byte) {
    const unsigned value = detail::SymbolValue(Byte);
    return value == detail::kNotASymbol ? -1 : static_cast<int>(value);
}

double IntQuotient(double Value, double Divisor) {
    const long double quotient = static_cast<long double>(Value) / Divisor;
    return static_cast<double>(std::trunc(quotient));
}

std::int32_t IntRemainder(double Value, double Divisor) {
    const long double product = static_cast<long double>(Divisor) * IntQuotient(Value, Divisor);
    const long double difference = static_cast<long double>(Value) - product;
    const long double whole = std::nearbyint(difference);
    constexpr long double kTwoTo63 = 9223372036854775808.0L;
    if (!(whole >= -kTwoTo63 && whole < kTwoTo63)) detail::ThrowInvalidOperation();
    const auto as64 = static_cast<std::int64_t>(whole);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(as64));
}

}  // namespace base50
