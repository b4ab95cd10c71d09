// SPDX-License-Identifier: MIT
// Checks shared by the fuzz targets: each stops the run with a message when a property fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion.hpp"
#include "kernels/kernels.h"
#include "key_filters.h"
#include "text_kinds.h"

inline void Require(bool holds, const char* property, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\ninput (%zu bytes):", property, input.size());
    for (const char byte : input) std::fprintf(stderr, " %02X", static_cast<unsigned char>(byte));
    std::fprintf(stderr, "\n");
    std::abort();
}

inline bool IsCode(std::string_view text) {
    if (text.size() != static_cast<std::size_t>(base50_internal::CodeLength)) return false;
    for (const char byte : text)
        if (base50_internal::CodeAlphabet.find(byte) == std::string_view::npos) return false;
    return true;
}

// The filters return their argument, its uppercase form, or 0.
inline void CheckFilters(std::string_view input) {
    for (const char key : input.substr(0, 16)) {
        const char number = base50_internal::FilterNumberKey(key);
        const char code = base50_internal::FilterCodeKey(key);
        Require(number == key || number == '\0', "FilterNumberKey keeps or drops", input);
        const bool upper = key >= 'a' && key <= 'z' && code == key - 32;
        Require(code == key || code == '\0' || upper, "FilterCodeKey keeps, uppercases or drops", input);
    }
}

// Every kernel of the table that this processor supports converts the input, as a block
// of lines, as the plain one does; a failure names the kernel.
inline void CheckKernelsOnLines(std::string_view input) {
    const auto kernels = base50_internal::detail::ConversionKernels();
    const base50_internal::detail::ConversionKernel& plain = kernels.front();
    for (const bool decode : {false, true}) {
        for (const auto form : {base50_internal::SymbolBytes::Utf8, base50_internal::SymbolBytes::SingleByte}) {
            std::string expectedOut(base50_internal::CommonLinesRoom(input.size()), '\0');
            const base50_internal::CommonLines expected =
                (decode ? plain.decode : plain.encode)(input, input.size(), form, expectedOut.data());
            for (const base50_internal::detail::ConversionKernel& kernel : kernels.subspan(1)) {
                if (!kernel.supported()) continue;
                std::string out(expectedOut.size(), '\0');
                const base50_internal::CommonLines got =
                    (decode ? kernel.decode : kernel.encode)(input, input.size(), form, out.data());
                const std::string property = "kernel " + std::string(kernel.name) + " converts as the plain one";
                Require(got.consumed == expected.consumed && got.lines == expected.lines &&
                            std::string_view(out).substr(0, got.written) ==
                                std::string_view(expectedOut).substr(0, expected.written),
                        property.c_str(), input);
            }
        }
    }
}
