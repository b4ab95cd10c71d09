// SPDX-License-Identifier: MIT
// Code text -> decimal number text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "arithmetic.h"
#include "batch.hpp"
#include "decimal_text.h"
#include "swar.h"

namespace base50_internal {

double CodeToNumber(std::string_view Text) noexcept {
    const std::size_t head = std::min(Text.size(), detail::kMostExactSymbols);
    PositionalFold state;
    if (!detail::ShortCodeValue(Text.substr(0, head), state.exact)) return -1.0;
    FoldSymbols(state, Text.substr(head));
    return FoldedCode(state);
}

Result DecodeCodeTextTo(std::string_view Text, char* Number) noexcept {
    // Short codes, the common case, go straight from the exact whole number to its digits.
    std::uint64_t exact = 0;
    if (Text.size() <= detail::kMostExactSymbols && detail::ShortCodeValue(Text, exact))
        return {BASE50_OK, static_cast<std::size_t>(detail::WriteDecimal(exact, Number) - Number)};
    const double value = CodeToNumber(Text);
    if (std::isinf(value)) return {BASE50_OVERFLOW, 0};
    return {BASE50_OK, NumberToDecimalTextTo(value, Number)};
}

}  // namespace base50_internal
