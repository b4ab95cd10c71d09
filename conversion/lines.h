// SPDX-License-Identifier: MIT
// The ways of converting common lines that a machine may have, so that each can be tested and
// timed; EncodeCommonLines and DecodeCommonLines take the fastest. Internal to the library.
#pragma once

#include <string_view>

#include "base50.h"

namespace base50::detail {

enum class LineKernel : std::uint8_t {
    Plain,   // 64-bit integer steps, on every machine
    Sse2,    // amd64's baseline vector steps
    Avx512,  // AVX-512 byte instructions (BW, VL, VBMI, VBMI2) for decoding, when present
};

bool LineKernelAvailable(LineKernel Kernel);
CommonLines EncodeCommonLinesWith(LineKernel Kernel, std::string_view Lines, std::size_t MaxLines, SymbolBytes Form,
                                  char* Out);
CommonLines DecodeCommonLinesWith(LineKernel Kernel, std::string_view Lines, std::size_t MaxLines, SymbolBytes Form,
                                  char* Out);

}  // namespace base50::detail
