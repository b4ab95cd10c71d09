// SPDX-License-Identifier: MIT
// The piece reader: either rule set on a text read a piece at a time.
#include "batch.hpp"
#include "exact_rules.h"
#include "swar.h"

namespace base50_internal {

// Converts a text that comes in consecutive pieces. Read keeps its progress in the object, so a
// piece may end in the middle of a number or code: the total rules feed each piece to the fold,
// while the exact rules step from leading blanks through the body to trailing ones. Finish turns
// that state into the result, by way of ExactValue for the exact rules.
void PieceReader::Read(std::string_view Piece) noexcept {
    const bool encode = direction_ == Direction::Encode;
    if (rules_ == RuleSet::Total) {
        encode ? FoldDigits(fold_, Piece) : FoldSymbols(fold_, Piece);
        return;
    }
    const unsigned base = encode ? 10 : 50;
    const int most = MostSignificant(direction_);
    for (const char byte : Piece) {
        if (invalid_) return;
        const bool blank = IsBlank(byte);
        if (phase_ == Phase::Leading) {
            if (blank) continue;
            phase_ = Phase::Body;
        }
        if (phase_ == Phase::Trailing) {
            // In "8 8" the blank has ended the body, so the second 8 makes the text invalid.
            invalid_ = !blank;
            continue;
        }
        if (blank) {
            phase_ = Phase::Trailing;
            continue;
        }
        const unsigned value =
            encode ? (byte >= '0' && byte <= '9' ? static_cast<unsigned>(byte - '0') : detail::kNotASymbol)
                   : detail::SymbolValue(byte);
        if (value == detail::kNotASymbol) {
            invalid_ = true;
            return;
        }
        empty_ = false;
        if (significant_ == 0 && value == 0) continue;  // leading zeros
        // Stops at one past the most, so a very long text cannot overflow the counter. Reading
        // goes on regardless, because a bad byte further along must win over too big.
        if (significant_ <= most) ++significant_;
        if (significant_ <= most) exact_ = exact_ * base + value;
    }
}

base50_status PieceReader::ExactValue(std::uint64_t& Value) const noexcept {
    if (invalid_ || empty_) return direction_ == Direction::Encode ? BASE50_NOT_A_NUMBER : BASE50_NOT_A_CODE;
    // The count alone does not decide: 39062500000000 has 14 digits, as many as the largest value
    // that fits, yet it is 50^8 itself.
    if (significant_ > MostSignificant(direction_) || exact_ >= detail::kEightSymbolValues) return BASE50_TOO_BIG;
    Value = exact_;
    return BASE50_OK;
}

Result PieceReader::Finish(char* Out) const noexcept {
    const bool encode = direction_ == Direction::Encode;
    if (rules_ == RuleSet::Total) {
        if (fold_.overflowed) return {BASE50_OVERFLOW, 0};
        if (!encode) return {BASE50_OK, NumberToDecimalTextTo(FoldedCode(fold_), Out)};
        return NumberToCodeTo(FoldedNumber(fold_), Out);
    }
    std::uint64_t value = 0;
    const base50_status status = ExactValue(value);
    return status == BASE50_OK ? WriteExactResult(direction_, value, Out) : Result{status, 0};
}

}  // namespace base50_internal
