// SPDX-License-Identifier: MIT
// The exact rules' value of a whole text: the common items at once, any other through the
// piece reader.
#include "exact_rules.h"

#include "batch.hpp"
#include "conversion.hpp"
#include "swar.h"

namespace base50_internal {

int MostSignificant(Direction way) noexcept {
    return static_cast<int>(way == Direction::Encode ? detail::kMostRangeDigits : detail::kMostExactSymbols);
}

// The common items, which the exact rules need not read byte by byte for blanks: plain digits
// with fewer digits than 50^8, and one to eight plain symbols, all below 50^8.
bool PlainNumberValue(std::string_view text, std::uint64_t& value) noexcept {
    if (text.empty() || text.size() >= detail::kMostRangeDigits) return false;
    for (const char byte : text) {
        if (byte < '0' || byte > '9') return false;
        value = value * 10 + static_cast<unsigned>(byte - '0');
    }
    return true;
}

bool PlainCodeValue(std::string_view text, std::uint64_t& value) noexcept {
    return !text.empty() && text.size() <= std::size_t{CodeLength} && detail::ShortCodeValue(text, value);
}

namespace {

// The exact rules' value of a text: the common items at once, any other through the reader.
base50_status ReadExact(Direction way, std::string_view text, std::uint64_t& value) noexcept {
    std::uint64_t plain = 0;
    if (way == Direction::Encode ? PlainNumberValue(text, plain) : PlainCodeValue(text, plain)) {
        value = plain;
        return BASE50_OK;
    }
    PieceReader reader(way, RuleSet::Exact);
    reader.Read(text);
    return reader.ExactValue(value);
}

}  // namespace

base50_status ReadExactNumber(std::string_view Text, std::uint64_t& Value) noexcept {
    return ReadExact(Direction::Encode, Text, Value);
}

base50_status ReadExactCode(std::string_view Text, std::uint64_t& Value) noexcept {
    return ReadExact(Direction::Decode, Text, Value);
}

}  // namespace base50_internal
