// SPDX-License-Identifier: MIT
// The kernels: each instruction set's way of converting common lines and columns, with the same
// entries, and the one table that lists them. EncodeCommonLines, DecodeCommonLines and the C
// interface's array forms use the kernel ChosenKernel gives; tests, fuzzing and benchmarks run
// each. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "batch.hpp"
#include "conversion.hpp"
#include "kernels/cpu_features.h"

namespace base50_internal::detail {

// The signature of every kernel's entries: EncodeCommonLines' and DecodeCommonLines'.
using ConvertCommonLines = CommonLines (*)(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out);

// Columns as callers hold them: fixed-width slots of bytes (UTF-8, or a symbol a byte) or of
// UTF-32 code units in the machine's byte order, a slot's text ending at its first NUL.
enum class SlotForm : std::uint8_t { SingleByte, Utf8, Utf32 };

// The column entries convert the items from the first on while each is common (the item of a
// common line: 1 to 14 digits below 50^8, 1 to 8 symbols, nothing around them) and return how
// many they converted; the caller converts the item they stop at by the general rules. Codes
// are written CodeLength bytes each, a symbol a byte, with no NUL.
using EncodeSlots = std::size_t (*)(const char* slots, std::size_t width, std::size_t count, SlotForm form,
                                    char* codes);
using DecodeSlots = std::size_t (*)(const char* slots, std::size_t width, std::size_t count, SlotForm form,
                                    std::uint64_t* values);
// Values below 50^8 to their codes.
using EncodeValues = std::size_t (*)(const std::uint64_t* values, std::size_t count, char* codes);

// A kernel: one instruction set's way of converting common lines and columns.
struct ConversionKernel {
    std::string_view name;  // as BASE50_KERNEL names it
    bool (*supported)();    // the processor has the instructions it needs
    ConvertCommonLines encode;
    ConvertCommonLines decode;
    EncodeSlots encodeSlots;
    DecodeSlots decodeSlots;
    EncodeValues encodeValues;
};

// Every kernel this build has, the portable one ("plain") first and the fastest last.
std::span<const ConversionKernel> ConversionKernels();

// The kernel named `forced` (may be null), when this build has it and the processor supports
// it; else the last supported one, the fastest.
const ConversionKernel& PickKernel(const char* forced);

// The kernel the conversions use, picked once by the environment variable BASE50_KERNEL.
const ConversionKernel& ChosenKernel();

// For a kernel every processor it is built for can run.
inline bool EveryProcessor() { return true; }

// Each kernel, set in its own file (kernels/<name>.cpp) before any code runs (constinit).
extern const ConversionKernel kPlainKernel;
#if defined(BASE50_SSE2)
extern const ConversionKernel kSse2Kernel;
#endif
#if defined(BASE50_AVX2)
extern const ConversionKernel kAvx2Kernel;
#endif
#if defined(BASE50_NEON)
extern const ConversionKernel kNeonKernel;
#endif
#if defined(BASE50_AVX512)
// AVX-512 has only line entries of its own; the rest is AVX2's (kernels.cpp).
extern const ConvertCommonLines kEncodeLinesAvx512;
extern const ConvertCommonLines kDecodeLinesAvx512;
#endif

}  // namespace base50_internal::detail
