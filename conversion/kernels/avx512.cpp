// SPDX-License-Identifier: MIT
// The AVX-512 kernel's decoder: code lines four at a time, their bytes narrowed, looked up and
// summed in a few vector steps. Every function here is built for AVX-512's byte instructions
// and called only when the processor has them. It writes a single line's digits as SSE2 does
// (sse2_decimal.h), and its other entries are AVX2's (kernels.cpp).
#include "kernels/cpu_features.h"

#if defined(BASE50_AVX512)
// GCC 12's vector intrinsics start many results from deliberately undefined lanes and then warn
// that they may be used uninitialized; the warning points into its own headers, included here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <bit>
#include <cstdint>

#include "arithmetic.h"
#include "kernels/line_steps.h"
#include "kernels/sse2_decimal.h"
#include "swar.h"

namespace base50_internal::detail {
namespace {

// The UTF-8 leads of the wide symbols among the `within` bytes, which narrowing drops; false
// unless each lead comes right before its trail and no other byte there is outside ASCII.
BASE50_AVX512_TARGET bool WideLeads(__m512i bytes, std::uint64_t within, std::uint64_t& leads) {
    const std::uint64_t oeLeads =
        _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(Utf8Lead(kWideSymbols[0].character)));
    const std::uint64_t oeTrails =
        _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(Utf8Trail(kWideSymbols[0].character)));
    const std::uint64_t guillemetLeads =
        _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(Utf8Lead(kWideSymbols[1].character)));
    const std::uint64_t guillemetTrails =
        _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(Utf8Trail(kWideSymbols[1].character)));
    const std::uint64_t outsideAscii = _mm512_movepi8_mask(bytes) & within;
    leads = oeLeads | guillemetLeads;
    return (oeLeads << 1) == oeTrails && (guillemetLeads << 1) == guillemetTrails &&
           outsideAscii == (leads | oeTrails | guillemetTrails);
}

// Each narrowed byte's symbol value, or kNotASymbol: bytes below 0x80 through the 128 entries
// of the symbol table (indexed by the low seven bits), the two wide ones set apart.
template <SymbolBytes Form>
BASE50_AVX512_TARGET __m512i SymbolValuesAvx512(__m512i symbols) {
    const __m512i lowTable = _mm512_loadu_si512(kSymbolValues.data());
    const __m512i highTable = _mm512_loadu_si512(kSymbolValues.data() + 64);
    __m512i values = _mm512_permutex2var_epi8(lowTable, symbols, highTable);
    values =
        _mm512_mask_mov_epi8(values, _mm512_movepi8_mask(symbols), _mm512_set1_epi8(static_cast<char>(kNotASymbol)));
    values = _mm512_mask_mov_epi8(values, _mm512_cmpeq_epi8_mask(symbols, _mm512_set1_epi8(kNarrowedWide<Form>[0])),
                                  _mm512_set1_epi8(static_cast<char>(SymbolValue(kWideSymbols[0].byte))));
    values = _mm512_mask_mov_epi8(values, _mm512_cmpeq_epi8_mask(symbols, _mm512_set1_epi8(kNarrowedWide<Form>[1])),
                                  _mm512_set1_epi8(static_cast<char>(SymbolValue(kWideSymbols[1].byte))));
    return values;
}

// Out of line: the four-line loop, which falls back to it, runs faster without its registers.
template <SymbolBytes Form>
BASE50_AVX512_TARGET __attribute__((noinline)) bool DecodeLineAvx512(const char* line, unsigned length, char*& out) {
    const auto inLine = static_cast<__mmask16>((1u << length) - 1);
    const __m128i bytes = _mm_maskz_loadu_epi8(inLine, line);
    __m128i symbols = bytes;
    unsigned count = length;
    if constexpr (Form == SymbolBytes::Utf8) {
        std::uint64_t leads = 0;
        if (!WideLeads(_mm512_zextsi128_si512(bytes), inLine, leads)) return false;
        const auto kept = static_cast<__mmask16>(inLine & ~leads);
        symbols = _mm_maskz_compress_epi8(kept, bytes);
        count = static_cast<unsigned>(std::popcount(kept));
    }
    if (count == 0 || count > CodeLength) return false;
    // (The masked extract, since GCC 12 warns of the undefined lanes of the plain cast.)
    const __m128i values = _mm512_mask_extracti32x4_epi32(_mm_setzero_si128(), 0xF,
                                                          SymbolValuesAvx512<Form>(_mm512_zextsi128_si512(symbols)), 0);
    const auto counted = static_cast<__mmask16>((1u << count) - 1);
    if (_mm_mask_cmpeq_epi8_mask(counted, values, _mm_set1_epi8(static_cast<char>(kNotASymbol))) != 0) return false;
    // Right-aligned in eight lanes, as if led by zeros; then pairs, then fours, then the eight.
    const __m128i aligned =
        _mm_maskz_expand_epi8(static_cast<__mmask16>((0xFFu << (CodeLength - count)) & 0xFFu), values);
    const __m128i pairs = _mm_maddubs_epi16(aligned, _mm_set1_epi16(0x0132));  // bytes 50, 1
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x000109C4));   // 2500, 1
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(fours));
    const std::uint64_t value = (both & 0xFFFFFFFF) * kFourSymbolValues + (both >> 32);
    out = WriteShortDecimal(value, out);
    *out++ = '\n';
    return true;
}

// Four code lines at once, from the 64 bytes at `text` (`left` bytes to the end of the block):
// their symbols narrowed and right-aligned in 8-byte slots by a compress and an expand, looked
// up, summed, and their decimal digits written with their LFs by a last compress. Sets `used`
// to the bytes the four take; false (and nothing written) unless all four are common.
template <SymbolBytes Form>
BASE50_AVX512_TARGET bool DecodeFourLinesAvx512(const char* text, std::size_t left, std::size_t& used, char*& out) {
    constexpr std::uint64_t kLaneOnes = 0x0001000100010001;
    const std::uint64_t inText = left >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
    const __m512i bytes = _mm512_maskz_loadu_epi8(inText, text);
    const std::uint64_t feeds = _mm512_mask_cmpeq_epi8_mask(inText, bytes, _mm512_set1_epi8('\n'));
    if (std::popcount(feeds) < 4) return false;
    // The bytes up to each line's LF (a shift by 63 at most).
    std::uint64_t upTo[4];
    std::uint64_t later = feeds;
    for (std::uint64_t& bits : upTo) {
        bits = ~std::uint64_t{0} >> (63 - std::countr_zero(later));
        later &= later - 1;
    }
    const std::uint64_t span = upTo[3];
    const std::uint64_t lineFeeds = feeds & span;
    const std::uint64_t returns = _mm512_mask_cmpeq_epi8_mask(span, bytes, _mm512_set1_epi8('\r')) & (lineFeeds >> 1);
    std::uint64_t kept = span & ~(lineFeeds | returns);
    if constexpr (Form == SymbolBytes::Utf8) {
        std::uint64_t leads = 0;
        if (!WideLeads(bytes, span, leads)) return false;
        kept &= ~leads;
    }
    // Each line's count of symbols, and the slot bytes its symbols take, the last ones.
    std::uint64_t slots = 0;
    unsigned total = 0;
    for (unsigned lane = 0; lane < 4; ++lane) {
        const auto count = static_cast<unsigned>(std::popcount(kept & upTo[lane])) - total;
        if (count - 1 >= unsigned{CodeLength}) return false;
        slots |= std::uint64_t{(0xFFu << (CodeLength - count)) & 0xFFu} << (8 * lane);
        total += count;
    }
    const __m512i symbols = _mm512_maskz_compress_epi8(kept, bytes);
    const __m512i values = SymbolValuesAvx512<Form>(symbols);
    const std::uint64_t counted = (std::uint64_t{1} << total) - 1;
    if (_mm512_mask_cmpeq_epi8_mask(counted, values, _mm512_set1_epi8(static_cast<char>(kNotASymbol))) != 0)
        return false;
    const __m512i aligned = _mm512_maskz_expand_epi8(slots, values);
    const __m512i pairs = _mm512_maddubs_epi16(aligned, _mm512_set1_epi16(0x0132));  // bytes 50, 1
    const __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x000109C4));   // 2500, 1
    // The four values, below 50^8, as 64-bit lanes; then their eight decimal digits above and below.
    const __m256i halves = _mm512_castsi512_si256(fours);
    const __m256i valuesOf = _mm256_add_epi64(_mm256_mul_epu32(halves, _mm256_set1_epi64x(kFourSymbolValues)),
                                              _mm256_srli_epi64(halves, 32));
    // Below 2^46 a value and its quotient by 10^8 are exact in a double; the quotient, rounded
    // once, stays below the next whole number, so truncating it is the whole quotient.
    const __m256i above = _mm256_cvttpd_epi64(_mm256_div_pd(_mm256_cvtepi64_pd(valuesOf), _mm256_set1_pd(1e8)));
    const __m256i below = _mm256_sub_epi64(valuesOf, _mm256_mul_epu32(above, _mm256_set1_epi64x(100'000'000)));
    const __m512i eights = _mm512_permutex2var_epi64(
        _mm512_zextsi256_si512(above), _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11), _mm512_zextsi256_si512(below));
    // SSE2's SixteenDigitsAscii (sse2.cpp) in each lane.
    const __m512i aboveFour =
        _mm512_srli_epi64(_mm512_mul_epu32(eights, _mm512_set1_epi32(static_cast<int>(0xD1B71759))), 45);
    const __m512i belowFour = _mm512_sub_epi64(eights, _mm512_mul_epu32(aboveFour, _mm512_set1_epi32(10'000)));
    const __m512i fourDigits = _mm512_or_si512(aboveFour, _mm512_slli_epi64(belowFour, 32));
    const __m512i hundreds = _mm512_srli_epi16(_mm512_mulhi_epu16(fourDigits, _mm512_set1_epi16(5243)), 3);
    const __m512i belowHundred = _mm512_sub_epi16(fourDigits, _mm512_mullo_epi16(hundreds, _mm512_set1_epi16(100)));
    const __m512i twoDigits = _mm512_or_si512(hundreds, _mm512_slli_epi32(belowHundred, 16));
    const __m512i tens = _mm512_mulhi_epu16(twoDigits, _mm512_set1_epi16(6554));
    const __m512i ones = _mm512_sub_epi16(twoDigits, _mm512_mullo_epi16(tens, _mm512_set1_epi16(10)));
    const __m512i digits = _mm512_add_epi8(_mm512_or_si512(tens, _mm512_slli_epi16(ones, 8)), _mm512_set1_epi8('0'));
    // Values below 10^14 leave the first two of sixteen digits '0': one makes room for the LF.
    const __m512i lines16 =
        _mm512_mask_mov_epi8(_mm512_bsrli_epi128(digits, 1), 0x8000800080008000, _mm512_set1_epi8('\n'));
    // From each lane's first digit that is not '0' (or its last digit) to its LF.
    const std::uint64_t shown = _mm512_cmpneq_epi8_mask(lines16, _mm512_set1_epi8('0')) | 0x4000400040004000;
    const std::uint64_t firsts = shown & (~shown + kLaneOnes);
    const std::uint64_t written = ~(firsts - kLaneOnes);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(written, lines16));
    out += std::popcount(written);
    used = static_cast<std::size_t>(std::countr_zero(~span));
    return true;
}

template <SymbolBytes Form>
BASE50_AVX512_TARGET bool DecodeOneLineAvx512(std::string_view lines, const LineSpan& line, char*& out) {
    return DecodeLineAvx512<Form>(lines.data() + line.start, line.length, out);
}

// Lines four at a time while all four are common; around a line that is not, one at a time.
template <SymbolBytes Form>
BASE50_AVX512_TARGET __attribute__((flatten)) CommonLines DecodeWithAvx512(std::string_view lines, std::size_t maxLines,
                                                                           char* out) {
    return ConvertFourAtATime<DecodeFourLinesAvx512<Form>, DecodeOneLineAvx512<Form>>(lines, maxLines, out);
}

CommonLines DecodeLinesAvx512(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8 ? DecodeWithAvx512<SymbolBytes::Utf8>(lines, maxLines, out)
                                     : DecodeWithAvx512<SymbolBytes::SingleByte>(lines, maxLines, out);
}

}  // namespace

const ConvertCommonLines kDecodeLinesAvx512 = DecodeLinesAvx512;

}  // namespace base50_internal::detail
#endif
