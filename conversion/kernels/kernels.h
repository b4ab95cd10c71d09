// SPDX-License-Identifier: MIT
// The line kernels: each instruction set's way of converting common lines, with the same two
// entries, and the one table that lists them. EncodeCommonLines and DecodeCommonLines use the
// kernel ChosenLineKernel gives; tests, fuzzing and benchmarks run each. Internal to the library.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "batch.hpp"
#include "conversion.hpp"
#include "kernels/cpu_features.h"

namespace base50::detail {

// The signature of every kernel's entries: EncodeCommonLines' and DecodeCommonLines'.
using ConvertCommonLines = CommonLines (*)(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out);

struct LineKernel {
    std::string_view name;  // as BASE50_KERNEL names it
    bool (*supported)();    // the processor has the instructions it needs
    ConvertCommonLines encode;
    ConvertCommonLines decode;
};

// Every kernel this build has, the portable one ("plain") first and the fastest last.
std::span<const LineKernel> LineKernels();

// The kernel named `forced` (may be null), when this build has it and the processor supports
// it; else the last supported one, the fastest.
const LineKernel& PickLineKernel(const char* forced);

// The kernel the conversions use, picked once by the environment variable BASE50_KERNEL.
const LineKernel& ChosenLineKernel();

// The entries of each kernel, each set in its own file (kernels/<name>.cpp).
extern const ConvertCommonLines kEncodeLinesPlain, kDecodeLinesPlain;
#if defined(BASE50_SSE2)
extern const ConvertCommonLines kEncodeLinesSse2, kDecodeLinesSse2;
#endif
#if defined(BASE50_AVX512)
extern const ConvertCommonLines kDecodeLinesAvx512;
#endif

}  // namespace base50::detail
