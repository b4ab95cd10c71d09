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

// The common items, which the exact rules need not read byte by byte for blanks: plain digits
// with fewer digits than 50^8, and one to eight plain symbols, all below 50^8.
bool PlainNumberValue(std::string_view text, std::uint64_t& value) noexcept;
bool PlainCodeValue(std::string_view text, std::uint64_t& value) noexcept;

}  // namespace base50_internal
