// SPDX-License-Identifier: MIT
// The table of line kernels and the choice among them.
#include "kernels/kernels.h"

#include <cstdlib>

namespace base50_internal {
namespace detail {
namespace {

bool Always() { return true; }

#if defined(BASE50_AVX512)
bool ProcessorHasAvx2AndAvx512() { return ProcessorHasAvx2() && ProcessorHasAvx512(); }
#endif

}  // namespace

std::span<const LineKernel> LineKernels() {
    // Built at its first use, when the kernels' entries, constants of their own files, are set.
    static const LineKernel kernels[] = {
        {"plain", Always, kEncodeLinesPlain, kDecodeLinesPlain, kEncodeSlotsPlain, kDecodeSlotsPlain,
         kEncodeValuesPlain},
#if defined(BASE50_SSE2)
        {"sse2", Always, kEncodeLinesSse2, kDecodeLinesSse2, kEncodeSlotsSse2, kDecodeSlotsSse2, kEncodeValuesSse2},
#endif
#if defined(BASE50_NEON)
        {"neon", Always, kEncodeLinesNeon, kDecodeLinesNeon, kEncodeSlotsNeon, kDecodeSlotsNeon, kEncodeValuesNeon},
#endif
#if defined(BASE50_AVX2)
        {"avx2", ProcessorHasAvx2, kEncodeLinesAvx2, kDecodeLinesAvx2, kEncodeSlotsAvx2, kDecodeSlotsAvx2,
         kEncodeValuesAvx2},
#endif
#if defined(BASE50_AVX512)
        // Every processor with AVX-512 has AVX2: what AVX-512 has no entry of its own for, the
        // AVX2 kernel does (numbers go no faster four at a time than one at a time).
        {"avx512", ProcessorHasAvx2AndAvx512, kEncodeLinesAvx2, kDecodeLinesAvx512, kEncodeSlotsAvx2, kDecodeSlotsAvx2,
         kEncodeValuesAvx2},
#endif
    };
    return kernels;
}

const LineKernel& PickLineKernel(const char* forced) {
    const LineKernel* chosen = &LineKernels().front();
    for (const LineKernel& kernel : LineKernels()) {
        if (!kernel.supported()) continue;
        if (forced != nullptr && kernel.name == forced) return kernel;
        chosen = &kernel;
    }
    return *chosen;
}

const LineKernel& ChosenLineKernel() {
    static const LineKernel& chosen = PickLineKernel(std::getenv("BASE50_KERNEL"));
    return chosen;
}

}  // namespace detail

CommonLines EncodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out) {
    return detail::ChosenLineKernel().encode(Lines, MaxLines, Form, Out);
}

CommonLines DecodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out) {
    return detail::ChosenLineKernel().decode(Lines, MaxLines, Form, Out);
}

}  // namespace base50_internal
