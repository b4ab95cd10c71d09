// SPDX-License-Identifier: MIT
// The SSE2 kernel: the LFs of 16 bytes by one compare, a value's sixteen digits in one register.
#include "kernels/cpu_features.h"

#if defined(BASE50_SSE2)
#include <emmintrin.h>

#include "kernels/line_steps.h"
#include "kernels/slot_steps.h"
#include "kernels/sse2_decimal.h"

namespace base50::detail {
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
};

}  // namespace

const ConvertCommonLines kEncodeLinesSse2 = EncodeWith<Sse2Steps>;
const ConvertCommonLines kDecodeLinesSse2 = DecodeWith<Sse2Steps>;
const EncodeSlots kEncodeSlotsSse2 = EncodeSlotsWith<Sse2Steps>;
const DecodeSlots kDecodeSlotsSse2 = DecodeSlotsWith<Sse2Steps>;
const EncodeValues kEncodeValuesSse2 = EncodeValuesWith<Sse2Steps>;

}  // namespace base50::detail
#endif
