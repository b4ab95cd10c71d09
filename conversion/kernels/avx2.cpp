// SPDX-License-Identifier: MIT
// The AVX2 kernel: the LFs of 64 bytes by two compares, a value's sixteen digits in one register
// as SSE2 writes them (sse2_decimal.h). Its entries are built for AVX2 with every step inlined
// into them, and called only when the processor has it.
#include "kernels/cpu_features.h"

#if defined(BASE50_AVX2)
#include <immintrin.h>

#include "kernels/line_steps.h"
#include "kernels/slot_steps.h"
#include "kernels/sse2_decimal.h"

namespace base50_internal::detail {
namespace {

struct Avx2Steps {
    BASE50_AVX2_TARGET static std::uint64_t LineFeedBits(const char* bytes) {
        const __m256i feed = _mm256_set1_epi8('\n');
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
        const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, feed)));
        const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, feed)));
        return lowBits | std::uint64_t{highBits} << 32;
    }
    BASE50_AVX2_TARGET static char* WriteDecimal(std::uint64_t value, char* out) {
        return WriteShortDecimal(value, out);
    }
    // numpy's `U8` slots, a code's: eight ASCII code units packed to bytes by two saturating
    // packs; any other slot, or one with a unit past ASCII, the shared way.
    BASE50_AVX2_TARGET static SlotWords Utf32SlotWords(const char* slot, std::size_t width) {
        if (width != CodeLength * sizeof(char32_t)) return detail::Utf32SlotWords(slot, width);
        const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(slot));
        if (!_mm256_testz_si256(units, _mm256_set1_epi32(~0x7F))) return detail::Utf32SlotWords(slot, width);
        const __m256i halves = _mm256_packus_epi32(units, units);  // each 128-bit lane packed alone
        const __m256i bytes = _mm256_packus_epi16(halves, halves);
        const auto low = static_cast<std::uint32_t>(_mm256_extract_epi32(bytes, 0));
        const auto high = static_cast<std::uint32_t>(_mm256_extract_epi32(bytes, 4));
        return EndAtFirstNul({low | std::uint64_t{high} << 32, 0, 0}, CodeLength, false);
    }
};

// Each entry is the shared steps built for AVX2: flatten inlines them all into it.
BASE50_AVX2_TARGET __attribute__((flatten)) CommonLines EncodeLinesAvx2(std::string_view lines, std::size_t maxLines,
                                                                        SymbolBytes form, char* out) {
    return EncodeWith<Avx2Steps>(lines, maxLines, form, out);
}

BASE50_AVX2_TARGET __attribute__((flatten)) CommonLines DecodeLinesAvx2(std::string_view lines, std::size_t maxLines,
                                                                        SymbolBytes form, char* out) {
    return DecodeWith<Avx2Steps>(lines, maxLines, form, out);
}

BASE50_AVX2_TARGET __attribute__((flatten)) std::size_t EncodeSlotsAvx2(const char* slots, std::size_t width,
                                                                        std::size_t count, SlotForm form, char* codes) {
    return EncodeSlotsWith<Avx2Steps>(slots, width, count, form, codes);
}

BASE50_AVX2_TARGET __attribute__((flatten)) std::size_t DecodeSlotsAvx2(const char* slots, std::size_t width,
                                                                        std::size_t count, SlotForm form,
                                                                        std::uint64_t* values) {
    return DecodeSlotsWith<Avx2Steps>(slots, width, count, form, values);
}

BASE50_AVX2_TARGET __attribute__((flatten)) std::size_t EncodeValuesAvx2(const std::uint64_t* values, std::size_t count,
                                                                         char* codes) {
    return EncodeValuesWith<Avx2Steps>(values, count, codes);
}

}  // namespace

const ConvertCommonLines kEncodeLinesAvx2 = EncodeLinesAvx2;
const ConvertCommonLines kDecodeLinesAvx2 = DecodeLinesAvx2;
const EncodeSlots kEncodeSlotsAvx2 = EncodeSlotsAvx2;
const DecodeSlots kDecodeSlotsAvx2 = DecodeSlotsAvx2;
const EncodeValues kEncodeValuesAvx2 = EncodeValuesAvx2;

}  // namespace base50_internal::detail
#endif
