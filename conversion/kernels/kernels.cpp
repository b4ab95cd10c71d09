// SPDX-License-Identifier: MIT
// The table of kernels and the choice among them.
#include "kernels/kernels.h"

#include <cstdlib>

namespace base50_internal {
namespace detail {
namespace {

#if defined(BASE50_AVX512)
bool ProcessorHasAvx2AndAvx512() { return ProcessorHasAvx2() && ProcessorHasAvx512(); }

// Every processor with AVX-512 has AVX2: what AVX-512 has no entry of its own for (the
// columns), the AVX2 kernel does.
ConversionKernel Avx512Kernel() {
    ConversionKernel kernel = kAvx2Kernel;
    kernel.name = "avx512";
    kernel.supported = ProcessorHasAvx2AndAvx512;
    kernel.encode = kEncodeLinesAvx512;
    kernel.decode = kDecodeLinesAvx512;
    return kernel;
}
#endif

}  // namespace

std::span<const ConversionKernel> ConversionKernels() {
    static const ConversionKernel kernels[] = {
        kPlainKernel,
#if defined(BASE50_SSE2)
        kSse2Kernel,
#endif
#if defined(BASE50_NEON)
        kNeonKernel,
#endif
#if defined(BASE50_AVX2)
        kAvx2Kernel,
#endif
#if defined(BASE50_AVX512)
        Avx512Kernel(),
#endif
    };
    return kernels;
}

const ConversionKernel& PickKernel(const char* forced) {
    const ConversionKernel* chosen = &ConversionKernels().front();
    for (const ConversionKernel& kernel : ConversionKernels()) {
        if (!kernel.supported()) continue;
        if (forced != nullptr && kernel.name == forced) return kernel;
        chosen = &kernel;
    }
    return *chosen;
}

const ConversionKernel& ChosenKernel() {
    static const ConversionKernel& chosen = PickKernel(std::getenv("BASE50_KERNEL"));
    return chosen;
}

}  // namespace detail

CommonLines EncodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out) {
    return detail::ChosenKernel().encode(Lines, MaxLines, Form, Out);
}

CommonLines DecodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out) {
    return detail::ChosenKernel().decode(Lines, MaxLines, Form, Out);
}

}  // namespace base50_internal
