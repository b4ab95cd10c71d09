// Code text -> decimal number text.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "arithmetic.h"

namespace base50 {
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

// The magnitude rounded to `count` significant decimal digits (no ties occur for whole doubles).
Scientific RoundToSignificant(double magnitude, int count) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1);
    // text is "d.ddd...e+XX"
    Scientific result{};
    result.digits[0] = text[0];
    std::memcpy(result.digits + 1, text + 2, static_cast<std::size_t>(count - 1));
    const char* exponent = text + count + 2;  // past "d." , the digits and 'e'
    if (*exponent == '+') ++exponent;
    std::from_chars(exponent, written.ptr, result.exponent);
    return result;
}

char* WriteWhole(double magnitude, char* out) {
    auto whole = static_cast<std::uint64_t>(magnitude);
    if (magnitude - static_cast<double>(whole) >= 0.5) ++whole;
    return std::to_chars(out, out + 20, whole).ptr;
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

double CodeToNumber(std::string_view Text) {
    std::size_t position = 0;
    std::uint64_t exact = 0;
    for (; position < Text.size(); ++position) {
        const unsigned index = detail::SymbolValue(Text[position]);
        if (index == detail::kNotASymbol) return -1.0;
        if (exact > (detail::kExactLimit - 49) / 50) break;
        exact = exact * 50 + index;
    }
    double value = static_cast<double>(exact);
    for (; position < Text.size(); ++position) {
        const unsigned index = detail::SymbolValue(Text[position]);
        if (index == detail::kNotASymbol) return -1.0;
        value = detail::StoreChecked(static_cast<long double>(value) * 50 + index);
    }
    return value;
}

std::string NumberToDecimalText(double Value) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";

    const bool negative = Value < 0;
    const double magnitude = std::fabs(Value);
    char text[64];
    char* out = text;
    if (magnitude >= kScientificLimit) {
        out = WriteShortScientific(magnitude, negative, out);
    } else {
        if (negative) *out++ = '-';
        out = magnitude < kExactDecimalLimit ? WriteWhole(magnitude, out)
                                             : WriteLeadingDigitsThenZeros(magnitude, out);
    }
    return std::string(text, out);
}

std::string DecodeCodeText(std::string_view Text) { return NumberToDecimalText(CodeToNumber(Text)); }

bool IsCodeText(std::string_view Text) {
    for (const char byte : Text)
        if (detail::SymbolValue(byte) == detail::kNotASymbol) return false;
    return true;
}

}  // namespace base50
