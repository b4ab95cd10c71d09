// SPDX-License-Identifier: MIT
// The exact rules' shared pieces, for Convert and the piece reader.
#pragma once

#include <cstdint>
#include <string_view>

#include "conversion.hpp"

namespace base50_internal {

// Digits (or symbols) after leading zeros that an exact item may have: enough to reach 50^8,
// few enough to stay exact.
int MostSignificant(Direction way) noexcept;

// The plain items, which the exact rules need not read byte by byte for blanks: digits alone,
// fewer than 50^8 has (1 to 13), and one to eight symbols alone, all below 50^8. (A kernel's
// common items reach one digit further: 1 to 14 digits below 50^8.)
bool PlainNumberValue(std::string_view text, std::uint64_t& value) noexcept;
bool PlainCodeValue(std::string_view text, std::uint64_t& value) noexcept;

// The exact rules' value of a whole text: the plain items at once, any other through the piece
// reader. The one place that chooses between them.
base50_status ReadExact(Direction way, std::string_view text, std::uint64_t& value) noexcept;

// The result of an exact value below 50^8: its code, or its decimal digits (at most kNumberRoom).
Result WriteExactResult(Direction way, std::uint64_t value, char* out) noexcept;

}  // namespace base50_internal
