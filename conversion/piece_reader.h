// SPDX-License-Identifier: MIT
// The rules of Convert for a text that arrives in pieces.
#pragma once

#include <cstdint>
#include <string_view>

#include "batch.hpp"
#include "conversion.hpp"

namespace base50_internal {

// The rules of Convert for a text that arrives in pieces (a line too long to hold): read the
// pieces in order, then Finish gives what Convert gives for the whole text. Each piece is read
// once, so any length takes linear time and no memory.
class PieceReader {
public:
    PieceReader(Direction Way, RuleSet Rules) noexcept : direction_(Way), rules_(Rules) {}
    void Read(std::string_view Piece) noexcept;
    Result Finish(char* Out) const noexcept;
    // The exact rules' value of the text read, with no text round trip.
    base50_status ExactValue(std::uint64_t& Value) const noexcept;

private:
    enum class Phase : std::uint8_t { Leading, Body, Trailing };

    Direction direction_;
    RuleSet rules_;
    Phase phase_ = Phase::Leading;
    bool invalid_ = false;
    bool empty_ = true;
    int significant_ = 0;  // digits after leading zeros, counted up to one past the most that fit
    std::uint64_t exact_ = 0;
    PositionalFold fold_;  // the total rules
};

}  // namespace base50_internal
