// SPDX-License-Identifier: MIT
// Fuzzes the decoder: any bytes give "-1", a plain decimal, the short scientific form, or the
// overflow error; short codes round-trip through the encoder; every kernel converts them,
// as a block of lines, as the plain one does.
#include <algorithm>
#include <cstdint>
#include <string>

#include "properties.h"

namespace {

// Decodes arbitrary bytes and checks that the outcome is a number in one of the allowed forms or
// an overflow. The predicates here judge the form, and IsCodeText tells when "-1" is due. Short
// codes then go back through the encoder, and whatever the outcome, the text is passed on to the
// shared filter and kernel checks.
bool IsPlainDecimal(std::string_view text) {
    return !text.empty() && text.size() <= 38 && (text == "0" || text[0] != '0') &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// " d.dE+dddd"
bool IsShortScientific(std::string_view text) {
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length test must come first, since digit reads without a bounds check. " 1.5E+0042"
    // passes.
    return text.size() == 10 && text[0] == ' ' && digit(1) && text[1] != '0' && text[2] == '.' && digit(3) &&
           text.substr(4, 2) == "E+" && digit(6) && digit(7) && digit(8) && digit(9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    char decoded[base50_internal::kNumberRoom];
    const base50_internal::Result result = base50_internal::DecodeCodeTextTo(text, decoded);
    if (result.ok()) {
        const std::string_view number(decoded, result.length);
        Require(number == "-1" || IsPlainDecimal(number) || IsShortScientific(number), "the number's form", text);
        Require((number == "-1") == !base50_internal::IsCodeText(text), "-1 exactly for text that is not plain symbols",
                text);
        // Nine symbols stay below 50^9, about 1.95e15 and under 2^53, so a double holds the value
        // exactly; ten can pass that.
        if (base50_internal::IsCodeText(text) && text.size() <= 9) {
            std::string expected = std::string(8, '0') + std::string(text);
            // Pads or cuts to the last eight symbols: "Z" becomes "0000000Z", and "123456789"
            // becomes "23456789".
            expected = expected.substr(expected.size() - 8);
            char code[base50_internal::CodeLength];
            const base50_internal::Result encoded = base50_internal::EncodeNumberTextTo(number, code);
            Require(encoded.ok() && std::string_view(code, encoded.length) == expected, "short codes round-trip", text);
        }
    } else {
        Require(result.status == BASE50_OVERFLOW, "only overflow is refused", text);
        // 181 symbols stay below 50^181, about 3.3e307, which is under the largest double, about
        // 1.8e308.
        Require(text.size() >= 182, "overflow needs at least 182 symbols", text);
    }
    CheckFilters(text);
    CheckKernelsOnLines(text);
    return 0;
}
