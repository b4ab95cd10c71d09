// SPDX-License-Identifier: MIT
// Code text -> decimal number text.
#include <algorithm>
#include <cstdint>
#include <string>

#include "arithmetic.h"
#include "batch.hpp"
#include "decimal_text.h"
#include "swar.h"

namespace base50 {

void FoldSymbols(PositionalFold& State, std::string_view Piece) {
    detail::FoldPositional<50>(State, Piece, detail::SymbolValue);
}

double FoldedCode(const PositionalFold& State) { return State.invalid ? -1.0 : detail::FoldedValue(State); }

double CodeToNumber(std::string_view Text) {
    const std::size_t head = std::min(Text.size(), detail::kMostExactSymbols);
    PositionalFold state;
    if (!detail::ShortCodeValue(Text.substr(0, head), state.exact)) return -1.0;
    FoldSymbols(state, Text.substr(head));
    return FoldedCode(state);
}

std::size_t DecodeCodeTextTo(std::string_view Text, char* Number) {
    // Short codes, the common case, go straight from the exact whole number to its digits.
    std::uint64_t exact = 0;
    if (Text.size() <= detail::kMostExactSymbols && detail::ShortCodeValue(Text, exact))
        return static_cast<std::size_t>(detail::WriteDecimal(exact, Number) - Number);
    return NumberToDecimalTextTo(CodeToNumber(Text), Number);
}

std::string DecodeCodeText(std::string_view Text) {
    char text[kMaxDecimalTextLength];
    return std::string(text, DecodeCodeTextTo(Text, text));
}

bool IsCodeText(std::string_view Text) {
    for (const char byte : Text)
        if (detail::SymbolValue(byte) == detail::kNotASymbol) return false;
    return true;
}

}  // namespace base50
