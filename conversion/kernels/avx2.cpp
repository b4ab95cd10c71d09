// SPDX-License-Identifier: MIT
// The AVX2 kernel: the LFs of 64 bytes by two compares, a value's sixteen digits in one register
// as SSE2 writes them (sse2_decimal.h); code lines decoded sixteen at a time, four fours, their
// symbols looked up, summed and written as digits in vector steps. Its entries are built for
// AVX2 with every step inlined into them, and called only when the processor has it.
#include "kernels/cpu_features.h"

#if defined(BASE50_AVX2)
#include <array>
#include <bit>
#include <immintrin.h>

#include "kernels/four_lines.h"
#include "kernels/line_steps.h"
#include "kernels/slot_steps.h"
#include "kernels/sse2_decimal.h"

namespace base50_internal::detail {
namespace {

// `lanes` hidden from GCC's constant folding. Without AVX-512 GCC builds a vector constant anew
// from an integer register wherever it is used (three instructions), and turns a multiply by a
// constant into as many as five shifts and adds; hidden, a constant is built once and kept in a
// register or on the stack, and a multiply stays one.
BASE50_AVX2_TARGET inline __m256i BuiltOnce(__m256i lanes) {
    asm("" : "+x"(lanes));
    return lanes;
}

// The bytes of the 64 in `first` and `second` equal to `Byte` as the bits of a word, the first
// byte lowest.
template <char Byte>
BASE50_AVX2_TARGET inline std::uint64_t BytesAt(__m256i first, __m256i second) {
    const __m256i match = BuiltOnce(_mm256_set1_epi8(Byte));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(first, match))) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(second, match)))} << 32;
}

struct Avx2Steps {
    BASE50_AVX2_TARGET static std::uint64_t LineFeedBits(const char* bytes) {
        return BytesAt<'\n'>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32)));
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

// The vector decoder reads each byte XORed with '0': the zero bytes a shuffle puts before a
// line's symbols then read as the symbol '0', worth nothing, and a NUL in a line as no symbol.
inline constexpr char kFlip = '0';

// A symbol's value as the vector lookup gives it: with a bit set above it, so that a byte that
// is no symbol gives 0.
inline constexpr std::uint8_t kSymbolBit = 0x40;
static_assert(CodeAlphabet.size() <= kSymbolBit);

// The looked-up values of the flipped bytes below 0x80 as eight rows of sixteen, a row for each
// high half-byte, and which rows hold any symbol.
inline constexpr auto kSymbolRows = [] {
    std::array<std::array<std::uint8_t, 16>, 8> rows{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) {
        const std::uint8_t value = kSymbolValues[byte ^ kFlip];
        rows[byte / 16][byte % 16] = value == kNotASymbol ? 0 : value | kSymbolBit;
    }
    return rows;
}();

inline constexpr auto kRowHasSymbols = [] {
    std::array<bool, 8> used{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) used[byte / 16] |= kSymbolValues[byte ^ kFlip] != kNotASymbol;
    return used;
}();

// Each flipped narrowed byte's symbol value with kSymbolBit, or 0 when it is no symbol: a byte
// below 0x80 through the row of its high half-byte, the two wide ones set apart. Each row's
// shuffle gives zeros outside the row (an index made 0x80 or more), so the rows are ORed
// together rather than blended one after another.
template <SymbolBytes Form>
BASE50_AVX2_TARGET __m256i SymbolValuesAvx2(__m256i flipped) {
    __m256i values = _mm256_setzero_si256();
    for (std::size_t row = 0; row < kSymbolRows.size(); ++row) {
        if (!kRowHasSymbols[row]) continue;
        const __m256i table =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kSymbolRows[row].data())));
        // The row's bytes become 0x70 to 0x7F, every other byte 0x80 or more.
        const __m256i index =
            _mm256_adds_epu8(_mm256_xor_si256(flipped, BuiltOnce(_mm256_set1_epi8(static_cast<char>(row << 4)))),
                             BuiltOnce(_mm256_set1_epi8(0x70)));
        values = _mm256_or_si256(values, _mm256_shuffle_epi8(table, index));
    }
    for (std::size_t wide = 0; wide < 2; ++wide) {
        const __m256i isWide = _mm256_cmpeq_epi8(
            flipped, BuiltOnce(_mm256_set1_epi8(static_cast<char>(kNarrowedWide<Form>[wide] ^ kFlip))));
        const auto value = static_cast<char>(SymbolValue(kWideSymbols[wide].byte) | kSymbolBit);
        values = _mm256_or_si256(values, _mm256_and_si256(isWide, BuiltOnce(_mm256_set1_epi8(value))));
    }
    return values;
}

// The window at `line` (16 bytes readable), flipped, with the bytes at `places` gathered
// (RightAlignedPlaces): in the low word, as if written with leading zeros.
BASE50_AVX2_TARGET inline __m128i SymbolsAt(const char* line, std::uint64_t places) {
    const __m128i window = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line)), _mm_set1_epi8(kFlip));
    return _mm_shuffle_epi8(window, _mm_cvtsi64_si128(static_cast<long long>(places)));
}

// The sixteen decimal digits of the value in each 128-bit lane's low 64 bits (below 10^16), as
// ASCII, the first digit lowest: as SSE2's SixteenDigitsAscii (sse2_decimal.h), two at once.
BASE50_AVX2_TARGET inline __m256i SixteenDigitsAsciiAvx2(__m256i eights) {
    const __m256i aboveFour =
        _mm256_srli_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi32(static_cast<int>(0xD1B71759))), 45);
    const __m256i belowFour = _mm256_sub_epi64(eights, _mm256_mul_epu32(aboveFour, _mm256_set1_epi32(10'000)));
    const __m256i fours = _mm256_or_si256(aboveFour, _mm256_slli_epi64(belowFour, 32));
    const __m256i hundreds = _mm256_srli_epi16(_mm256_mulhi_epu16(fours, _mm256_set1_epi16(5243)), 3);
    const __m256i belowHundred =
        _mm256_sub_epi16(fours, _mm256_mullo_epi16(hundreds, BuiltOnce(_mm256_set1_epi16(100))));
    const __m256i pairs = _mm256_or_si256(hundreds, _mm256_slli_epi32(belowHundred, 16));
    const __m256i tens = _mm256_mulhi_epu16(pairs, _mm256_set1_epi16(6554));
    const __m256i ones = _mm256_sub_epi16(pairs, _mm256_mullo_epi16(tens, BuiltOnce(_mm256_set1_epi16(10))));
    return _mm256_add_epi8(_mm256_or_si256(tens, _mm256_slli_epi16(ones, 8)), _mm256_set1_epi8('0'));
}

// Indices that move a register's bytes down by n when read from kSlide + n, zeros coming in.
inline constexpr std::array<std::uint8_t, 32> kSlide = {
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// Writes the two lines of decimal digits (below 10^14, an LF after each) whose eights are in
// `eights`' two lanes, the first lane's first.
BASE50_AVX2_TARGET inline void WriteTwoDecimalLines(__m256i eights, char*& out) {
    // Values below 10^14 leave the first two of sixteen digits '0': one makes room for the LF.
    const __m256i digits = SixteenDigitsAsciiAvx2(eights);
    const __m256i lines = _mm256_or_si256(
        _mm256_bsrli_epi128(digits, 1), _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\n', 0, 0, 0, 0,
                                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\n'));
    const auto zeros =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lines, _mm256_set1_epi8('0'))));
    for (unsigned lane = 0; lane < 2; ++lane) {
        // The leading zeros: all but the last digit's, which is always written.
        const auto leading = static_cast<unsigned>(std::countr_zero(~(zeros >> (16 * lane)) | 0x4000u));
        const __m128i line = lane == 0 ? _mm256_castsi256_si128(lines) : _mm256_extracti128_si256(lines, 1);
        const __m128i slide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSlide.data() + leading));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(line, slide));
        out += 16 - leading;
    }
}

// The values of four code lines, from the 64 bytes at `text` (`left` bytes to the end of the
// block, at least kChunk + kWindow, else false): each line's symbols shuffled right-aligned into
// a word (the wide symbols' UTF-8 lead bytes left out), the four looked up and summed, and split
// into eight decimal digits above and below: the first and third lines' in `above` and `below`'s
// low lanes, the second and fourth's in their high lanes. Sets `used` to the bytes the four
// take; false unless all four are common.
template <SymbolBytes Form>
BASE50_AVX2_TARGET bool FourLineValues(const char* text, std::size_t left, std::size_t& used, __m256i& above,
                                       __m256i& below) {
    if (left < kChunk + kWindow) return false;
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 32));
    std::uint64_t leads = 0;
    std::uint64_t broken = 0;  // bytes past ASCII that are not part of a wide symbol
    if constexpr (Form == SymbolBytes::Utf8) {
        // Past ASCII, only whole wide symbols; their lead bytes are left out, the trails stay.
        const std::uint64_t outsideAscii = static_cast<std::uint32_t>(_mm256_movemask_epi8(first)) |
                                           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(second))}
                                               << 32;
        const std::uint64_t oeLeads = BytesAt<Utf8Lead(kWideSymbols[0].character)>(first, second);
        const std::uint64_t oeTrails = BytesAt<Utf8Trail(kWideSymbols[0].character)>(first, second);
        const std::uint64_t guillemetLeads = BytesAt<Utf8Lead(kWideSymbols[1].character)>(first, second);
        const std::uint64_t guillemetTrails = BytesAt<Utf8Trail(kWideSymbols[1].character)>(first, second);
        leads = oeLeads | guillemetLeads;
        broken = ((oeLeads << 1) ^ oeTrails) | ((guillemetLeads << 1) ^ guillemetTrails) |
                 (outsideAscii ^ (leads | oeTrails | guillemetTrails));
    }
    FourLineShapes shapes;
    if (!ShapesOfFourLines<Form>(BytesAt<'\n'>(first, second), BytesAt<'\r'>(first, second), leads, broken, shapes))
        return false;
    __m128i slots[4];
    for (std::size_t line = 0; line < 4; ++line)
        slots[line] = SymbolsAt(text + shapes.starts[line], shapes.places[line]);
    // Lanes: the first and third lines in the low half, the second and fourth in the high one.
    const __m256i gathered = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(slots[0], slots[2])),
                                                     _mm_unpacklo_epi64(slots[1], slots[3]), 1);
    const __m256i marked = SymbolValuesAvx2<Form>(gathered);
    if (~_mm256_movemask_epi8(_mm256_slli_epi16(marked, 1)) != 0) return false;  // a byte without kSymbolBit
    const __m256i values = _mm256_andnot_si256(_mm256_set1_epi8(kSymbolBit), marked);
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi16(0x0132));  // bytes 50, 1
    const __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x000109C4));  // 2500, 1
    const __m256i codeValues =
        _mm256_add_epi64(_mm256_mul_epu32(fours, _mm256_set1_epi64x(kFourSymbolValues)), _mm256_srli_epi64(fours, 32));
    // Below 2^46 a value is exact in a double (the low bits of 2^52 + value). The double nearest
    // 10^-8 is a little above it, so the product is never below the whole quotient, and less
    // than 10^-10 above the true one: truncated, it is the whole quotient. (A multiply: a
    // division's latency held back the lines after it.)
    const __m256i twoTo52 = _mm256_set1_epi64x(0x4330000000000000);
    const __m256d asDoubles =
        _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(codeValues, twoTo52)), _mm256_castsi256_pd(twoTo52));
    const __m256d quotients =
        _mm256_round_pd(_mm256_mul_pd(asDoubles, _mm256_set1_pd(1e-8)), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    above = _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(quotients, _mm256_castsi256_pd(twoTo52))), twoTo52);
    below = _mm256_sub_epi64(codeValues, _mm256_mul_epu32(above, _mm256_set1_epi64x(100'000'000)));
    used = shapes.used;
    return true;
}

// `Fours` times four code lines at once, from the bytes at `text` (`left` of them to the end of
// the block): all their values first, then all their digits, so that the steps of one four,
// each waiting on the one before, overlap with another's. Writes the lines' decimal digits with
// their LFs and sets `used` to the bytes they take; false (and nothing written) unless all are
// common.
template <SymbolBytes Form, std::size_t Fours>
BASE50_AVX2_TARGET bool DecodeFoursAvx2(const char* text, std::size_t left, std::size_t& used, char*& out) {
    __m256i above[Fours];
    __m256i below[Fours];
    std::size_t taken = 0;
    for (std::size_t four = 0; four < Fours; ++four) {
        std::size_t fourUsed = 0;
        if (!FourLineValues<Form>(text + taken, left - taken, fourUsed, above[four], below[four])) return false;
        taken += fourUsed;
    }
    for (std::size_t four = 0; four < Fours; ++four) {
        WriteTwoDecimalLines(_mm256_unpacklo_epi64(above[four], below[four]), out);  // the first and second lines
        WriteTwoDecimalLines(_mm256_unpackhi_epi64(above[four], below[four]), out);  // the third and fourth
    }
    used = taken;
    return true;
}

// Four fours: 0.78 of one four's time; six or eight, within the noise of four.
inline constexpr std::size_t kFoursAvx2 = 4;

// One line by the shared steps; out of line: the loop of fours, which falls back to it, runs
// faster without its registers.
template <SymbolBytes Form>
BASE50_AVX2_TARGET __attribute__((noinline, flatten)) bool DecodeOneLineAvx2(std::string_view lines,
                                                                             const LineSpan& line, char*& out) {
    return ConvertOne<DecodeLine<Form, Avx2Steps>>(lines, line, out);
}

template <SymbolBytes Form>
BASE50_AVX2_TARGET __attribute__((flatten)) CommonLines DecodeWithAvx2(std::string_view lines, std::size_t maxLines,
                                                                       char* out) {
    return ConvertGroupsAtATime<DecodeFoursAvx2<Form, kFoursAvx2>, DecodeOneLineAvx2<Form>, 4 * kFoursAvx2>(
        lines, maxLines, out);
}

CommonLines DecodeLinesAvx2(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8 ? DecodeWithAvx2<SymbolBytes::Utf8>(lines, maxLines, out)
                                     : DecodeWithAvx2<SymbolBytes::SingleByte>(lines, maxLines, out);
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

constinit const ConversionKernel kAvx2Kernel = {"avx2",          ProcessorHasAvx2, EncodeLinesAvx2, DecodeLinesAvx2,
                                                EncodeSlotsAvx2, DecodeSlotsAvx2,  EncodeValuesAvx2};

}  // namespace base50_internal::detail
#endif
