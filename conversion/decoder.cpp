// SPDX-License-Identifier: MIT
// Code text -> decimal number text.
#include <algorithm>
#include <cstdint>
#include <string>

#include "arithmetic.h"
#include "decimal_text.h"
#include "swar.h"

namespace base50 {
namespace {

// Up to nine symbols the value is below 2^53, so exact.
constexpr std::size_t kExactSymbols = 9;

// The value of at most kExactSymbols symbols, read two at a time; false if one is not a symbol.
bool ReadExactSymbols(std::string_view text, std::uint64_t& value) {
    if (text.size() == 8) return detail::EightSymbolsValue(text.data(), value);  // the encoder's length
    std::uint64_t exact = 0;
    unsigned seen = 0;  // every index ORed: kNotASymbol's high bit shows through, no index has it
    std::size_t position = 0;
    for (; position + 2 <= text.size(); position += 2) {
        const unsigned first = detail::SymbolValue(text[position]);
        const unsigned second = detail::SymbolValue(text[position + 1]);
        seen |= first | second;
        exact = exact * 2500 + first * 50 + second;
    }
    if (position < text.size()) {
        const unsigned last = detail::SymbolValue(text[position]);
        seen |= last;
        exact = exact * 50 + last;
    }
    value = exact;
    return (seen & 0x80) == 0;
}

}  // namespace

void FoldSymbols(PositionalFold& State, std::string_view Piece) {
    detail::FoldPositional<50>(State, Piece, detail::SymbolValue);
}

double FoldedCode(const PositionalFold& State) { return State.invalid ? -1.0 : detail::FoldedValue(State); }

double CodeToNumber(std::string_view Text) {
    const std::size_t head = std::min(Text.size(), kExactSymbols);
    PositionalFold state;
    if (!ReadExactSymbols(Text.substr(0, head), state.exact)) return -1.0;
    FoldSymbols(state, Text.substr(head));
    return FoldedCode(state);
}

std::size_t DecodeCodeTextTo(std::string_view Text, char* Number) {
    // Short codes, the common case, go straight from the exact whole number to its digits.
    std::uint64_t exact = 0;
    if (Text.size() <= kExactSymbols && ReadExactSymbols(Text, exact))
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
