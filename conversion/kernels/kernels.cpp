// SPDX-License-Identifier: MIT
// The table of line kernels and the choice among them.
#include "kernels/kernels.h"

#include <cstdlib>

namespace base50 {
namespace detail {
namespace {

bool Always() { return true; }

constexpr LineKernel kLineKernels[] = {
    {"plain", Always, EncodeLinesPlain, DecodeLinesPlain},
#if defined(BASE50_SSE2)
    {"sse2", Always, EncodeLinesSse2, DecodeLinesSse2},
#endif
#if defined(BASE50_AVX512)
    // Encodes with SSE2's encoder: numbers go no faster four at a time than one at a time.
    {"avx512", ProcessorHasAvx512, EncodeLinesSse2, DecodeLinesAvx512},
#endif
};

const LineKernel& ChooseLineKernel() {
    const char* forced = std::getenv("BASE50_KERNEL");
    const LineKernel* chosen = &kLineKernels[0];
    for (const LineKernel& kernel : kLineKernels) {
        if (!kernel.supported()) continue;
        if (forced != nullptr && kernel.name == forced) return kernel;
        chosen = &kernel;
    }
    return *chosen;
}

}  // namespace

std::span<const LineKernel> LineKernels() { return kLineKernels; }

const LineKernel& ChosenLineKernel() {
    static const LineKernel& chosen = ChooseLineKernel();
    return chosen;
}

}  // namespace detail

CommonLines EncodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out) {
    return detail::ChosenLineKernel().encode(Lines, MaxLines, Form, Out);
}

CommonLines DecodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out) {
    return detail::ChosenLineKernel().decode(Lines, MaxLines, Form, Out);
}

}  // namespace base50
