// SPDX-License-Identifier: MIT
// The AVX-512 kernel's line entries: code lines four at a time, their bytes narrowed, looked up
// and summed in a few vector steps; number lines many fours at a time, their digits summed and
// split into symbols in vector steps. Every function here is built for AVX-512's byte
// instructions and called only when the processor has them. It writes a single line's digits
// as SSE2 does (sse2_decimal.h), and its other entries are AVX2's (kernels.cpp).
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

#include <array>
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

// Out of line: the loop of groups, which falls back to it, runs faster without its registers.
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

// How many fours of lines the vector steps take at once (the encoder's an even number): each
// four's steps wait on the one before, and those of the others fill the time. The best counts
// measured on AMD's Zen 5.
constexpr unsigned kDecodeFours = 4;
constexpr unsigned kEncodeFours = 6;

// The bytes at `text`, `left` of them to the end of the block, and the LF bits among them.
struct Bytes64 {
    __m512i bytes;
    std::uint64_t feeds;
};
BASE50_AVX512_TARGET inline Bytes64 LoadBytes64(const char* text, std::size_t left) {
    const std::uint64_t inText = left >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
    const __m512i bytes = left >= 64 ? _mm512_loadu_si512(text) : _mm512_maskz_loadu_epi8(inText, text);
    return {bytes, _mm512_mask_cmpeq_epi8_mask(inText, bytes, _mm512_set1_epi8('\n'))};
}

// The bytes up to and including the LF of the line `line` (from 0) in `at`, which has one.
BASE50_AVX512_TARGET inline std::size_t UpToLineEnd(const Bytes64& at, unsigned line) {
    return static_cast<std::size_t>(std::countr_zero(_pdep_u64(std::uint64_t{1} << line, at.feeds))) + 1;
}

// The bytes of the four lines that start `at` (which has four LFs): up to each line's LF, and
// their items' bytes (all but the LFs and the CR before each).
struct FourLineBytes {
    std::uint64_t upTo[4];
    std::uint64_t items;
};
BASE50_AVX512_TARGET inline FourLineBytes FourLineBytesOf(const Bytes64& at) {
    FourLineBytes lines{};
    for (unsigned line = 0; line < 4; ++line) lines.upTo[line] = ~std::uint64_t{0} >> (64 - UpToLineEnd(at, line));
    const std::uint64_t span = lines.upTo[3];
    const std::uint64_t lineFeeds = at.feeds & span;
    const std::uint64_t returns =
        _mm512_mask_cmpeq_epi8_mask(span, at.bytes, _mm512_set1_epi8('\r')) & (lineFeeds >> 1);
    lines.items = span & ~(lineFeeds | returns);
    return lines;
}

// Count fours of lines, each four's bytes read from where the four before ends; the bytes they
// take, or 0 when the text holds fewer lines.
template <std::size_t Count>
BASE50_AVX512_TARGET std::size_t LoadFours(const char* text, std::size_t left, Bytes64 (&fours)[Count]) {
    std::size_t taken = 0;
    for (Bytes64& four : fours) {
        four = LoadBytes64(text + taken, left - taken);
        if (std::popcount(four.feeds) < 4) return 0;
        taken += UpToLineEnd(four, 3);
    }
    return taken;
}

// The values of the four code lines that start `at` (which has four LFs): their symbols
// narrowed and right-aligned in 8-byte slots by a compress and an expand, looked up and summed.
// False unless all four are common.
template <SymbolBytes Form>
BASE50_AVX512_TARGET inline bool FourCodesValues(const Bytes64& at, __m256i& valuesOf) {
    const FourLineBytes lines = FourLineBytesOf(at);
    const std::uint64_t* const upTo = lines.upTo;
    const std::uint64_t span = upTo[3];
    std::uint64_t kept = lines.items;
    if constexpr (Form == SymbolBytes::Utf8) {
        std::uint64_t leads = 0;
        if (!WideLeads(at.bytes, span, leads)) return false;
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
    const __m512i symbols = _mm512_maskz_compress_epi8(kept, at.bytes);
    const __m512i values = SymbolValuesAvx512<Form>(symbols);
    const std::uint64_t counted = (std::uint64_t{1} << total) - 1;
    if (_mm512_mask_cmpeq_epi8_mask(counted, values, _mm512_set1_epi8(static_cast<char>(kNotASymbol))) != 0)
        return false;
    const __m512i aligned = _mm512_maskz_expand_epi8(slots, values);
    const __m512i pairs = _mm512_maddubs_epi16(aligned, _mm512_set1_epi16(0x0132));  // bytes 50, 1
    const __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x000109C4));   // 2500, 1
    const __m256i halves = _mm512_castsi512_si256(fours);
    valuesOf = _mm256_add_epi64(_mm256_mul_epu32(halves, _mm256_set1_epi64x(kFourSymbolValues)),
                                _mm256_srli_epi64(halves, 32));
    return true;
}

// Writes the decimal lines of four values below 50^8, by a last compress.
BASE50_AVX512_TARGET inline void WriteFourNumbers(__m256i valuesOf, char*& out) {
    constexpr std::uint64_t kLaneOnes = 0x0001000100010001;
    // Below 2^46 a value is exact in a double. The double nearest 10^-8 is a little above it, so
    // the product is never below the whole quotient and less than 10^-9 above the true one:
    // truncated, it is the whole quotient. (A multiply: a division took longer.)
    const __m256i above = _mm256_cvttpd_epi64(_mm256_mul_pd(_mm256_cvtepi64_pd(valuesOf), _mm256_set1_pd(1e-8)));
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
}

// Code lines kDecodeFours times four at once, from the bytes at `text` (`left` to the end of the
// block): each four's values, then each four's digits. Sets `used` to the bytes the lines take;
// false (and nothing written) unless all are common.
template <SymbolBytes Form>
BASE50_AVX512_TARGET bool DecodeManyLinesAvx512(const char* text, std::size_t left, std::size_t& used, char*& out) {
    Bytes64 fours[kDecodeFours];
    const std::size_t taken = LoadFours(text, left, fours);
    if (taken == 0) return false;
    __m256i values[kDecodeFours];
    for (unsigned four = 0; four < kDecodeFours; ++four)
        if (!FourCodesValues<Form>(fours[four], values[four])) return false;
    for (const __m256i& four : values) WriteFourNumbers(four, out);
    used = taken;
    return true;
}

template <SymbolBytes Form>
BASE50_AVX512_TARGET bool DecodeOneLineAvx512(std::string_view lines, const LineSpan& line, char*& out) {
    return DecodeLineAvx512<Form>(lines.data() + line.start, line.length, out);
}

// Lines 4 * kDecodeFours at a time while all are common; around a line that is not, one at a time.
template <SymbolBytes Form>
BASE50_AVX512_TARGET __attribute__((flatten)) CommonLines DecodeWithAvx512(std::string_view lines, std::size_t maxLines,
                                                                           char* out) {
    return ConvertGroupsAtATime<DecodeManyLinesAvx512<Form>, DecodeOneLineAvx512<Form>, 4 * kDecodeFours>(
        lines, maxLines, out);
}

// The symbol bytes of each value 0..49 and, at 50, the LF: the first 64 entries a symbol's
// UTF-8 lead byte (0 for a symbol of one byte), the next 64 its last or only byte.
static_assert(CodeAlphabet.size() < 64, "the symbol values and the LF's index one half of the table");
template <SymbolBytes Form>
alignas(64) inline constexpr auto kSymbolBytesAvx512 = [] {
    std::array<char, 128> table{};
    for (std::size_t value = 0; value < CodeAlphabet.size(); ++value) {
        table[64 + value] = CodeAlphabet[value];
        for (const WideSymbol& wide : kWideSymbols) {
            if (Form == SymbolBytes::Utf8 && wide.byte == CodeAlphabet[value]) {
                table[value] = Utf8Lead(wide.character);
                table[64 + value] = Utf8Trail(wide.character);
            }
        }
    }
    table[64 + CodeAlphabet.size()] = '\n';
    return table;
}();

// Where the gathered code lines take their bytes from, out of CodeSymbols' four (line k's
// symbols are bytes 16k + 0..3 and 16k + 8..11, its LF byte 16k + 4). In UTF-8 the first gather
// takes lines 0 and 1 and the second lines 2 and 3, each symbol and LF twice (for its lead byte
// and its last byte): 36 bytes. With one byte a symbol the first takes all four lines: 36 bytes.
template <SymbolBytes Form>
alignas(64) inline constexpr auto kCodeGather = [] {
    std::array<std::array<std::uint8_t, 64>, 2> gathers{};
    constexpr std::uint8_t kPlace[9] = {0, 1, 2, 3, 8, 9, 10, 11, 4};
    for (std::size_t pair = 0; pair < 2; ++pair) {
        for (std::size_t slot = 0; slot < 36; ++slot) {
            if (Form == SymbolBytes::Utf8) {
                if (slot >= 18) break;
                const auto from = static_cast<std::uint8_t>(16 * (2 * pair + slot / 9) + kPlace[slot % 9]);
                gathers[pair][2 * slot] = from;
                gathers[pair][2 * slot + 1] = from;
            } else {
                gathers[pair][slot] = static_cast<std::uint8_t>(16 * (slot / 9) + kPlace[slot % 9]);
            }
        }
    }
    return gathers;
}();

// The digits of the four number lines that start `at` (which has four LFs), each line's the
// last ones of a 16-byte slot, as if led by zeros; false unless each is 1 to 14 digits and its
// line end. The LFs are picked out by pdep, not one after the other.
BASE50_AVX512_TARGET inline bool FourNumbersDigits(const Bytes64& at, __m512i& aligned) {
    const FourLineBytes lines = FourLineBytesOf(at);
    const std::uint64_t* const upTo = lines.upTo;
    const std::uint64_t kept = lines.items;
    const __m512i digits = _mm512_sub_epi8(at.bytes, _mm512_set1_epi8('0'));
    if (_mm512_mask_cmplt_epu8_mask(kept, digits, _mm512_set1_epi8(10)) != kept) return false;
    std::uint64_t slots = 0;
    unsigned before = 0;
    for (unsigned lane = 0; lane < 4; ++lane) {
        const auto upToLane = static_cast<unsigned>(std::popcount(kept & upTo[lane]));
        const unsigned count = upToLane - before;
        if (count - 1 >= unsigned{kMostRangeDigits}) return false;
        slots |= std::uint64_t{(0xFFFFu << (16 - count)) & 0xFFFFu} << (16 * lane);
        before = upToLane;
    }
    aligned = _mm512_maskz_expand_epi8(slots, _mm512_maskz_compress_epi8(kept, digits));
    return true;
}

// The values of four slots of sixteen digits, in the first 64-bit lane of each 128-bit lane.
BASE50_AVX512_TARGET inline __m512i SlotValues(__m512i aligned) {
    const __m512i pairs = _mm512_maddubs_epi16(aligned, _mm512_set1_epi16(0x010A));  // bytes 10, 1
    const __m512i fours = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));   // 100, 1
    const __m512i eights =
        _mm512_add_epi64(_mm512_mul_epu32(fours, _mm512_set1_epi64(10'000)), _mm512_srli_epi64(fours, 32));
    return _mm512_add_epi64(_mm512_mul_epu32(eights, _mm512_set1_epi64(100'000'000)), _mm512_bsrli_epi128(eights, 8));
}

// Four codes' symbol values from their groups (each code's two groups of four symbols, below
// 50^4, in turn): two pairs a group (by 2^35 / 2500, exact below 2^23), then two symbols a pair
// (by 2^18 / 50, exact below 2500). Line k's symbols are bytes 16k + 0..3 and 16k + 8..11, and
// byte 16k + 4 is 50, which stands for its LF.
BASE50_AVX512_TARGET inline __m512i CodeSymbols(__m512i groups) {
    const __m512i firstPairs = _mm512_srli_epi64(_mm512_mul_epu32(groups, _mm512_set1_epi64(13'743'896)), 35);
    const __m512i secondPairs =
        _mm512_sub_epi64(groups, _mm512_mul_epu32(firstPairs, _mm512_set1_epi64(kTwoSymbolValues)));
    const __m512i pairWords = _mm512_or_si512(firstPairs, _mm512_slli_epi64(secondPairs, 16));
    const __m512i firstSymbols = _mm512_srli_epi16(_mm512_mulhi_epu16(pairWords, _mm512_set1_epi16(5243)), 2);
    const __m512i secondSymbols = _mm512_sub_epi16(pairWords, _mm512_mullo_epi16(firstSymbols, _mm512_set1_epi16(50)));
    return _mm512_mask_mov_epi8(_mm512_or_si512(firstSymbols, _mm512_slli_epi16(secondSymbols, 8)), 0x0010001000100010,
                                _mm512_set1_epi8(CodeAlphabet.size()));
}

// Writes the four code lines of CodeSymbols' `symbols` through byte permutes.
template <SymbolBytes Form>
BASE50_AVX512_TARGET inline void WriteFourCodes(__m512i symbols, char*& out) {
    const char* const table = kSymbolBytesAvx512<Form>.data();
    if constexpr (Form == SymbolBytes::Utf8) {
        const __m512i leads = _mm512_load_si512(table);
        const __m512i lasts = _mm512_load_si512(table + 64);
        for (const auto& gather : kCodeGather<Form>) {
            // The second byte of each pair from the table's second half.
            const __m512i places = _mm512_or_si512(_mm512_permutexvar_epi8(_mm512_load_si512(gather.data()), symbols),
                                                   _mm512_set1_epi16(0x4000));
            const __m512i written = _mm512_permutex2var_epi8(leads, places, lasts);
            // Both bytes of each of the 18 symbols and LFs, but a lead byte only where there is one.
            const std::uint64_t shown = _mm512_test_epi8_mask(written, written) & ((std::uint64_t{1} << 36) - 1);
            // Only the bytes written: two lines take up to 36, and the room after the last two
            // lines of a block is less than the 64 of a whole store.
            const auto length = static_cast<unsigned>(std::popcount(shown));
            _mm512_mask_storeu_epi8(out, _bzhi_u64(~std::uint64_t{0}, length),
                                    _mm512_maskz_compress_epi8(shown, written));
            out += length;
        }
    } else {
        const __m512i places = _mm512_permutexvar_epi8(_mm512_load_si512(kCodeGather<Form>[0].data()), symbols);
        _mm512_storeu_si512(out, _mm512_permutexvar_epi8(places, _mm512_load_si512(table + 64)));
        out += 4 * (CodeLength + 1);
    }
}

// The codes of eight values below 50^8, each the symbol values of CodeSymbols: four codes in
// `first`, four in `second`. Below 2^46 a value is exact in a double; the double nearest 50^-4
// is a little above it, so the product, truncated, is the whole quotient by 50^4 (as for 10^8
// in WriteFourNumbers).
BASE50_AVX512_TARGET inline void EightCodes(__m512i values, __m512i& first, __m512i& second) {
    const __m512i above =
        _mm512_cvttpd_epu64(_mm512_mul_pd(_mm512_cvtepu64_pd(values), _mm512_set1_pd(1.0 / kFourSymbolValues)));
    const __m512i below = _mm512_sub_epi64(values, _mm512_mul_epu32(above, _mm512_set1_epi64(kFourSymbolValues)));
    first = CodeSymbols(_mm512_permutex2var_epi64(above, _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11), below));
    second = CodeSymbols(_mm512_permutex2var_epi64(above, _mm512_setr_epi64(4, 12, 5, 13, 6, 14, 7, 15), below));
}

// Number lines kEncodeFours times four at once, from the bytes at `text` (`left` to the end of the
// block): each four's digits right-aligned in 16-byte slots by a compress and an expand and
// summed by multiply-adds, eight values at a time split into base-50 digits, and the code
// lines written through byte permutes. Many fours side by side: the steps of one four each
// wait on the one before, and those of the others fill the time. Sets `used` to the bytes the
// lines take; false (and nothing written) unless all are common.
template <SymbolBytes Form>
BASE50_AVX512_TARGET bool EncodeManyLinesAvx512(const char* text, std::size_t left, std::size_t& used, char*& out) {
    Bytes64 fours[kEncodeFours];
    const std::size_t taken = LoadFours(text, left, fours);
    if (taken == 0) return false;
    __m512i values[kEncodeFours / 2];
    for (unsigned pair = 0; pair < kEncodeFours / 2; ++pair) {
        __m512i firstDigits;
        __m512i secondDigits;
        if (!FourNumbersDigits(fours[2 * pair], firstDigits) || !FourNumbersDigits(fours[2 * pair + 1], secondDigits))
            return false;
        values[pair] = _mm512_permutex2var_epi64(SlotValues(firstDigits), _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14),
                                                 SlotValues(secondDigits));
    }
    std::uint8_t tooBig = 0;
    for (const __m512i& eight : values)
        tooBig |= _mm512_cmpge_epu64_mask(eight, _mm512_set1_epi64(static_cast<long long>(kEightSymbolValues)));
    if (tooBig != 0) return false;
    __m512i symbols[kEncodeFours];
    for (unsigned pair = 0; pair < kEncodeFours / 2; ++pair)
        EightCodes(values[pair], symbols[2 * pair], symbols[2 * pair + 1]);
    for (const __m512i& four : symbols) WriteFourCodes<Form>(four, out);
    used = taken;
    return true;
}

template <SymbolBytes Form>
BASE50_AVX512_TARGET bool EncodeOneLineAvx512(std::string_view lines, const LineSpan& line, char*& out) {
    return ConvertOne<EncodeLine<Form>>(lines, line, out);
}

// Lines 4 * kEncodeFours at a time while all are common; around a line that is not, one at a time.
template <SymbolBytes Form>
BASE50_AVX512_TARGET __attribute__((flatten)) CommonLines EncodeWithAvx512(std::string_view lines, std::size_t maxLines,
                                                                           char* out) {
    return ConvertGroupsAtATime<EncodeManyLinesAvx512<Form>, EncodeOneLineAvx512<Form>, 4 * kEncodeFours>(
        lines, maxLines, out);
}

CommonLines EncodeLinesAvx512(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8 ? EncodeWithAvx512<SymbolBytes::Utf8>(lines, maxLines, out)
                                     : EncodeWithAvx512<SymbolBytes::SingleByte>(lines, maxLines, out);
}

CommonLines DecodeLinesAvx512(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8 ? DecodeWithAvx512<SymbolBytes::Utf8>(lines, maxLines, out)
                                     : DecodeWithAvx512<SymbolBytes::SingleByte>(lines, maxLines, out);
}

}  // namespace

const ConvertCommonLines kDecodeLinesAvx512 = DecodeLinesAvx512;
const ConvertCommonLines kEncodeLinesAvx512 = EncodeLinesAvx512;

}  // namespace base50_internal::detail
#endif
