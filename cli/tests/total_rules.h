// SPDX-License-Identifier: MIT
// What base50-cli's tests expect of a line: the library's own total rules on it.
#pragma once

#include <string>
#include <string_view>

#include "conversion.hpp"

// The library's total rules on a single-byte item: what the command line prints for it (the rows
// that use it hold no item past the largest double).
inline std::string Total(base50_internal::Direction way, std::string_view item) {
    char out[base50_internal::kNumberRoom];
    const base50_internal::Result result = base50_internal::Convert(way, base50_internal::RuleSet::Total, item, out);
    return std::string(out, result.length);
}
