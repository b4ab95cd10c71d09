// SPDX-License-Identifier: MIT
// The SSE2 kernel: the LFs of 16 bytes by one compare, a value's sixteen digits in one register.
#include "kernels/cpu_features.h"

#if defined(BASE50_SSE2)
#include <emmintrin.h>

#include "kernels/line_steps.h"
#include "kernels/slot_steps.h"
#include "kernels/sse2_decimal.h"

namespace base50_internal::detail {
namespace {

struct Sse2Steps {
    static std::uint64_t LineFeedBits(const char* bytes) {
        const __m128i feed = _mm_set1_epi8('\n');
        std::uint64_t bits = 0;
        for (unsigned part = 0; part < 4; ++part) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
            bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, feed)))}
                    << (16 * part);
        }
        return bits;
    }
    static char* WriteDecimal(std::uint64_t value, char* out) { return WriteShortDecimal(value, out); }
    // numpy's `U8` slots, a code's: eight ASCII code units packed to bytes by two packs (the
    // signed one exact below 0x80); any other slot, or one with a unit past ASCII, the shared way.
    static SlotWords Utf32SlotWords(const char* slot, std::size_t width) {
        if (width != CodeLength * sizeof(char32_t)) return detail::Utf32SlotWords(slot, width);
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot + 16));
        const __m128i pastAscii = _mm_and_si128(_mm_or_si128(first, second), _mm_set1_epi32(~0x7F));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(pastAscii, _mm_setzero_si128())) != 0xFFFF)
            return detail::Utf32SlotWords(slot, width);
        const __m128i halves = _mm_packs_epi32(first, second);
        const auto bytes = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_packus_epi16(halves, halves)));
        return EndAtFirstNul({bytes, 0, 0}, CodeLength, false);
    }
};

}  // namespace

constinit const ConversionKernel kSse2Kernel = KernelOfSteps<Sse2Steps>("sse2", EveryProcessor);

}  // namespace base50_internal::detail
#endif
