// SPDX-License-Identifier: MIT
// The exact rules' value of a whole text: the plain items at once, any other through the piece
// reader.
#include "exact_rules.h"

#include "batch.hpp"
#include "conversion.hpp"
#include "decimal_text.h"
#include "swar.h"

namespace base50_internal {

int MostSignificant(Direction way) noexcept {
    return static_cast<int>(way == Direction::Encode ? detail::kMostRangeDigits : detail::kMostExactSymbols);
}

// Adds onto `value` without clearing it, so the caller must pass 0; a false return can leave a
// partial value, as "12a" leaves 12.
bool PlainNumberValue(std::string_view text, std::uint64_t& value) noexcept {
    // Thirteen digits stay below 50^8 = 39062500000000, so no range check follows the loop.
    if (text.empty() || text.size() >= detail::kMostRangeDigits) return false;
    for (const char byte : text) {
        if (byte < '0' || byte > '9') return false;
        value = value * 10 + static_cast<unsigned>(byte - '0');
    }
    return true;
}

// Eight symbols reach at most 50^8 - 1, so length alone bounds the value.
bool PlainCodeValue(std::string_view text, std::uint64_t& value) noexcept {
    return !text.empty() && text.size() <= std::size_t{CodeLength} && detail::ShortCodeValue(text, value);
}

base50_status ReadExact(Direction way, std::string_view text, std::uint64_t& value) noexcept {
    // A separate variable keeps the partial value of a failed attempt out of the caller's `value`.
    std::uint64_t plain = 0;
    // False is no refusal yet: " 885 " fails here for its blanks, and the piece reader settles the
    // status.
    if (way == Direction::Encode ? PlainNumberValue(text, plain) : PlainCodeValue(text, plain)) {
        value = plain;
        return BASE50_OK;
    }
    PieceReader reader(way, RuleSet::Exact);
    reader.Read(text);
    return reader.ExactValue(value);
}

Result WriteExactResult(Direction way, std::uint64_t value, char* out) noexcept {
    if (way == Direction::Decode) return {BASE50_OK, static_cast<std::size_t>(detail::WriteDecimal(value, out) - out)};
    // The status can be dropped only because `value` is below 50^8, the caller's duty.
    EncodeValueTo(value, out);
    return {BASE50_OK, CodeLength};
}

base50_status ReadExactNumber(std::string_view Text, std::uint64_t& Value) noexcept {
    return ReadExact(Direction::Encode, Text, Value);
}

base50_status ReadExactCode(std::string_view Text, std::uint64_t& Value) noexcept {
    return ReadExact(Direction::Decode, Text, Value);
}

}  // namespace base50_internal
