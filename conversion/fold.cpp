// SPDX-License-Identifier: MIT
// The positional reading of digits and symbols, whole or in pieces, by the total rules.
#include "arithmetic.h"
#include "batch.hpp"

namespace base50_internal {
namespace {

unsigned DigitValue(char byte) noexcept { return static_cast<unsigned char>(byte) - unsigned{'0'}; }

}  // namespace

void FoldDigits(PositionalFold& State, std::string_view Piece) noexcept {
    detail::FoldPositional<10>(State, Piece, DigitValue);
}

double FoldedNumber(const PositionalFold& State) noexcept { return State.invalid ? 0.0 : detail::FoldedValue(State); }

void FoldSymbols(PositionalFold& State, std::string_view Piece) noexcept {
    detail::FoldPositional<50>(State, Piece, detail::SymbolValue);
}

double FoldedCode(const PositionalFold& State) noexcept { return State.invalid ? -1.0 : detail::FoldedValue(State); }

}  // namespace base50_internal
