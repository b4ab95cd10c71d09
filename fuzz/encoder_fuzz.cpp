// SPDX-License-Identifier: MIT
// Fuzzes the encoder: any bytes give 8 symbols of the alphabet, or the overflow error; every
// kernel converts them, as a block of lines, as the plain one does.
#include <cstdint>
#include <string>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    char code[base50_internal::CodeLength];
    const base50_internal::Result result = base50_internal::EncodeNumberTextTo(text, code);
    if (result.ok()) {
        const std::string_view symbols(code, result.length);
        Require(IsCode(symbols), "the code is 8 symbols", text);
        Require(base50_internal::IsDigitText(text) || symbols == "00000000",
                "text that is not plain digits encodes as 0", text);
    } else {
        Require(result.status == BASE50_OVERFLOW, "only overflow is refused", text);
        // Only a run of more than 308 leading digits can pass the largest double.
        const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
        Require(digits > 308, "overflow needs over 308 digits", text);
    }
    CheckFilters(text);
    CheckKernelsOnLines(text);
    return 0;
}
