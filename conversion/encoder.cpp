// SPDX-License-Identifier: MIT
// Number text -> eight-symbol code.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "arithmetic.h"
#include "batch.hpp"
#include "byte_order.h"
#include "swar.h"

namespace base50_internal {
namespace {

// The two symbols of each value 0..2499, most significant first.
constexpr auto kSymbolPairs = [] {
    std::array<std::array<char, 2>, detail::kTwoSymbolValues> pairs{};
    for (std::size_t value = 0; value < pairs.size(); ++value)
        pairs[value] = {CodeAlphabet[value / 50], CodeAlphabet[value % 50]};
    return pairs;
}();

// Texts of 8 to 15 bytes: their value is below 10^15, so exact. False when a byte is not a digit.
bool ReadEightToFifteenDigits(std::string_view text, std::uint64_t& value) {
    const std::uint64_t head = LoadLittleEndian(text.data());
    const std::size_t tailLength = text.size() - 8;
    // The tail is the last eight bytes with those that `head` holds already turned into '0'.
    std::uint64_t tail = detail::kAsciiZeros;
    if (tailLength > 0) {
        const auto headBits = static_cast<unsigned>(8 - tailLength) * 8;  // 8 to 56
        tail = (LoadLittleEndian(text.data() + tailLength) >> headBits << headBits) |
               (detail::kAsciiZeros >> (64 - headBits));
    }
    if (!detail::AllDigits(head) || !detail::AllDigits(tail)) return false;
    value =
        std::uint64_t{detail::ValueOfEightDigits(head - detail::kAsciiZeros)} * detail::kSmallPowersOf10[tailLength] +
        detail::ValueOfEightDigits(tail - detail::kAsciiZeros);
    return true;
}

void WriteEightSymbols(std::uint64_t value, char* out) {
    const auto pairs = detail::SymbolPairIndices(value % detail::kEightSymbolValues);
    for (std::size_t pair = 0; pair < pairs.size(); ++pair)
        std::memcpy(out + 2 * pair, kSymbolPairs[pairs[pair]].data(), 2);
}

// Value mod 50^8 for a whole double of 2^64 or more: its significand times its power of two,
// applied 18 bits at a time so that every step stays below 2^64.
std::uint64_t LowEightDigits(double value) {
    constexpr std::uint64_t kEightDigits = detail::kEightSymbolValues;  // below 2^46
    const detail::WholeParts parts = detail::SplitWhole(value);
    std::uint64_t rest = parts.significand % kEightDigits;
    for (int exponent = parts.exponent; exponent > 0; exponent -= 18)
        rest = (rest << std::min(exponent, 18)) % kEightDigits;
    return rest;
}

}  // namespace

double DigitsToNumber(std::string_view Text) noexcept {
    std::uint64_t exact = 0;
    if (Text.size() >= 8 && Text.size() <= 15)
        return ReadEightToFifteenDigits(Text, exact) ? static_cast<double>(exact) : 0.0;
    PositionalFold state;
    FoldDigits(state, Text);
    return FoldedNumber(state);
}

Result NumberToCodeTo(double Value, char* Code) noexcept {
    if (!(Value >= 0) || std::isinf(Value)) return {BASE50_INVALID_OPERATION, 0};
    constexpr double kTwoTo64 = 18446744073709551616.0;
    if (Value < kTwoTo64) {
        const auto whole = static_cast<std::uint64_t>(Value);
        if (static_cast<double>(whole) != Value) return {BASE50_INVALID_OPERATION, 0};
        WriteEightSymbols(whole, Code);
    } else {
        WriteEightSymbols(LowEightDigits(Value), Code);
    }
    return {BASE50_OK, CodeLength};
}

base50_status EncodeValueTo(std::uint64_t Value, char* Code) noexcept {
    if (Value >= detail::kEightSymbolValues) return BASE50_TOO_BIG;
    WriteEightSymbols(Value, Code);
    return BASE50_OK;
}

Result EncodeNumberTextTo(std::string_view Text, char* Code) noexcept {
    const double value = DigitsToNumber(Text);
    if (std::isinf(value)) return {BASE50_OVERFLOW, 0};
    return NumberToCodeTo(value, Code);
}

}  // namespace base50_internal
