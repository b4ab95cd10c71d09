// SPDX-License-Identifier: MIT
// Which texts the conversions read as written: plain digits, plain symbols. The tests and the
// fuzz targets check the fast paths against these; no program needs them.
#pragma once

#include <algorithm>
#include <string_view>

#include "arithmetic.h"

namespace base50_internal {

// True when every byte is '0'..'9' (the empty text too): the texts DigitsToNumber reads as written.
inline bool IsDigitText(std::string_view Text) {
    return std::all_of(Text.begin(), Text.end(), [](char byte) { return byte >= '0' && byte <= '9'; });
}

// True when every byte is a symbol (the empty text too): the texts CodeToNumber reads as written.
inline bool IsCodeText(std::string_view Text) {
    return std::all_of(Text.begin(), Text.end(),
                       [](char byte) { return detail::SymbolValue(byte) != detail::kNotASymbol; });
}

}  // namespace base50_internal
