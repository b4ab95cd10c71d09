// SPDX-License-Identifier: MIT
// The decimal writers the decoder shares with the rendering of numbers; internal to the library.
#pragma once

#include <bit>
#include <cstdint>

namespace base50_internal::detail {

// Writes the decimal digits of `value` (< 10^18) in groups of eight, straight to their places,
// and returns the end. `out` needs 8 bytes of room past the digits.
char* WriteDecimal(std::uint64_t value, char* out);

}  // namespace base50_internal::detail
