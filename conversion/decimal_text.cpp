// SPDX-License-Identifier: MIT
// Whole doubles as decimal text: every digit below 10^18, then 18 significant digits, then the
// short scientific form.
#include "decimal_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "arithmetic.h"
#include "batch.hpp"
#include "byte_order.h"

namespace base50_internal {
namespace {

// Below this every whole double is written digit for digit.
constexpr double kExactDecimalLimit = 1e18;
// From here on the short scientific form is written.
constexpr double kScientificLimit = 1329227995784915872903807060280344576.0;  // 2^120
constexpr int kSignificantDigits = 18;

struct Scientific {
    char digits[kSignificantDigits];  // leading significant digits, no point
    int exponent;                     // decimal exponent of the first digit
};

// Whole doubles in limbs of nine decimal digits, lowest first.
constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;
constexpr int kMostLimbs = 35;  // 315 digits: the largest double has 309

// The exact decimal digits of a whole double of at least 1, most significant first, at `out`
// (room for kMostLimbs * kLimbDigits + 8); returns how many. Its significand times 2^exponent,
// doubled 32 bits at a time: a limb shifted by 32 plus a carry still fits 64 bits.
int ExactDecimalDigits(double value, char* out) {
    const detail::WholeParts whole = detail::SplitWhole(value);
    std::uint32_t limbs[kMostLimbs];
    int count = 0;
    const auto appendCarry = [&](std::uint64_t carry) {
        for (; carry != 0; carry /= kLimbBase) limbs[count++] = static_cast<std::uint32_t>(carry % kLimbBase);
    };
    appendCarry(whole.significand);
    for (int shift = whole.exponent; shift > 0; shift -= 32) {
        const int step = std::min(shift, 32);
        std::uint64_t carry = 0;
        for (int index = 0; index < count; ++index) {
            const std::uint64_t limb = (std::uint64_t{limbs[index]} << step) + carry;
            limbs[index] = static_cast<std::uint32_t>(limb % kLimbBase);
            carry = limb / kLimbBase;
        }
        appendCarry(carry);
    }
    char* end = detail::WriteDecimal(limbs[count - 1], out);
    for (int index = count - 2; index >= 0; --index) {
        std::uint32_t limb = limbs[index];
        for (int digit = kLimbDigits - 1; digit >= 0; --digit, limb /= 10)
            end[digit] = static_cast<char>('0' + limb % 10);
        end += kLimbDigits;
    }
    return static_cast<int>(end - out);
}

// The magnitude, a whole double of more than `count` digits, rounded to `count` significant
// decimal digits, to nearest with ties to even (no ties occur for whole doubles that long).
Scientific RoundToSignificant(double magnitude, int count) {
    char digits[kMostLimbs * kLimbDigits + 8];  // WriteDecimal's 8 bytes of room
    const int length = ExactDecimalDigits(magnitude, digits);
    Scientific result{};
    std::memcpy(result.digits, digits, static_cast<std::size_t>(count));
    result.exponent = length - 1;
    const char next = digits[count];
    const bool beyondHalf = std::any_of(digits + count + 1, digits + length, [](char digit) { return digit != '0'; });
    const bool odd = (digits[count - 1] - '0') % 2 == 1;
    if (next > '5' || (next == '5' && (beyondHalf || odd))) {
        int position = count - 1;
        for (; position >= 0 && result.digits[position] == '9'; --position) result.digits[position] = '0';
        if (position >= 0) {
            ++result.digits[position];
        } else {  // all nines rounded up to the next power of ten
            result.digits[0] = '1';
            ++result.exponent;
        }
    }
    return result;
}

// The eight decimal digits of `value` (< 10^8), leading zeros included, as ASCII bytes with the
// first digit lowest, so that Store writes them in order: each step splits every lane in two by
// multiplying with a scaled reciprocal.
std::uint64_t EightDigitsAscii(std::uint32_t value) {
    const std::uint64_t fours = value / 10000 | std::uint64_t{value % 10000} << 32;  // two 4-digit lanes
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007F;     // lane / 100
    const std::uint64_t pairs = ((fours - 100 * hundreds) << 16) + hundreds;         // four 2-digit lanes
    std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;                 // lane / 10
    tens += (pairs - 10 * tens) << 8;                                                // eight digit bytes
    return tens + 0x3030303030303030;
}

void Store(std::uint64_t ascii, char* out) { StoreLittleEndian(ascii, out); }

// Stores the last `count` (1..8) of the eight digits at `out`; the 8-byte store may write past
// them, where the next group or the caller's spare room goes.
void StoreLast(std::uint64_t ascii, int count, char* out) { Store(ascii >> (8 * (8 - count)), out); }

constexpr auto kPowersOf10 = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

int DecimalDigitCount(std::uint64_t value) {
    const int bits = detail::BitWidth(value | 1);
    const int guess = (bits * 1233) >> 12;  // 1233 / 4096 is just above log10(2)
    return guess + ((value | 1) >= kPowersOf10[static_cast<std::size_t>(guess)] ? 1 : 0);  // 0 has one digit
}

}  // namespace

char* detail::WriteDecimal(std::uint64_t value, char* out) {
    constexpr std::uint64_t kEightDigits = 100'000'000;
    const int count = DecimalDigitCount(value);
    const std::uint64_t low = EightDigitsAscii(static_cast<std::uint32_t>(value % kEightDigits));
    if (count <= 8) {
        StoreLast(low, count, out);
        return out + count;
    }
    const std::uint64_t rest = value / kEightDigits;
    const std::uint64_t middle = EightDigitsAscii(static_cast<std::uint32_t>(rest % kEightDigits));
    if (count <= 16) {
        StoreLast(middle, count - 8, out);
    } else {
        StoreLast(EightDigitsAscii(static_cast<std::uint32_t>(rest / kEightDigits)), count - 16, out);
        Store(middle, out + count - 16);
    }
    Store(low, out + count - 8);
    return out + count;
}

namespace {

char* WriteWhole(double magnitude, char* out) {
    auto whole = static_cast<std::uint64_t>(magnitude);
    if (magnitude - static_cast<double>(whole) >= 0.5) ++whole;
    return detail::WriteDecimal(whole, out);
}

char* WriteLeadingDigitsThenZeros(double magnitude, char* out) {
    const Scientific rounded = RoundToSignificant(magnitude, kSignificantDigits);
    out = std::copy(rounded.digits, rounded.digits + kSignificantDigits, out);
    const int zeros = rounded.exponent + 1 - kSignificantDigits;
    std::memset(out, '0', static_cast<std::size_t>(zeros));
    return out + zeros;
}

// " d.dE+XXXX", or with '-' in place of the blank.
char* WriteShortScientific(double magnitude, bool negative, char* out) {
    const Scientific rounded = RoundToSignificant(magnitude, 2);
    *out++ = negative ? '-' : ' ';
    *out++ = rounded.digits[0];
    *out++ = '.';
    *out++ = rounded.digits[1];
    *out++ = 'E';
    *out++ = '+';
    char exponent[4] = {'0', '0', '0', '0'};
    int value = rounded.exponent;
    for (int position = 3; position >= 0 && value > 0; --position, value /= 10)
        exponent[position] = static_cast<char>('0' + value % 10);
    return std::copy(exponent, exponent + 4, out);
}

}  // namespace

std::size_t NumberToDecimalTextTo(double Value, char* Number) noexcept {
    const auto copy = [Number](std::string_view text) {
        std::memcpy(Number, text.data(), text.size());
        return text.size();
    };
    if (std::isnan(Value)) return copy("NAN");
    if (std::isinf(Value)) return copy(Value < 0 ? "-INF" : "INF");

    const bool negative = Value < 0;
    const double magnitude = std::fabs(Value);
    char* out = Number;
    if (magnitude >= kScientificLimit) {
        out = WriteShortScientific(magnitude, negative, out);
    } else {
        if (negative) *out++ = '-';
        out = magnitude < kExactDecimalLimit ? WriteWhole(magnitude, out) : WriteLeadingDigitsThenZeros(magnitude, out);
    }
    return static_cast<std::size_t>(out - Number);
}

}  // namespace base50_internal
