// SPDX-License-Identifier: MIT
// The AVX2 kernel: the LFs of 64 bytes by two compares, a value's sixteen digits in one register
// as SSE2 writes them (sse2_decimal.h); code lines decoded four at a time, their symbols looked
// up, summed and written as digits in vector steps. Its entries are built for AVX2 with every
// step inlined into them, and called only when the processor has it.
#include "kernels/cpu_features.h"

#if defined(BASE50_AVX2)
#include <array>
#include <bit>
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

// The symbol values of the bytes below 0x80 as eight rows of sixteen, a row for each high
// half-byte, and which rows hold any symbol.
inline constexpr auto kSymbolRows = [] {
    std::array<std::array<std::uint8_t, 16>, 8> rows{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) rows[byte / 16][byte % 16] = kSymbolValues[byte];
    return rows;
}();

inline constexpr auto kRowHasSymbols = [] {
    std::array<bool, 8> used{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) used[byte / 16] |= kSymbolValues[byte] != kNotASymbol;
    return used;
}();

// Each narrowed byte's symbol value, or kNotASymbol: a byte below 0x80 through the row of its
// high half-byte (one shuffle a row), the two wide ones set apart; any other byte is no symbol.
template <SymbolBytes Form>
BASE50_AVX2_TARGET __m256i SymbolValuesAvx2(__m256i symbols) {
    const __m256i highHalves = _mm256_and_si256(_mm256_srli_epi16(symbols, 4), _mm256_set1_epi8(0x0F));
    __m256i values = _mm256_set1_epi8(static_cast<char>(kNotASymbol));
    for (std::size_t row = 0; row < kSymbolRows.size(); ++row) {
        if (!kRowHasSymbols[row]) continue;
        const __m256i table =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kSymbolRows[row].data())));
        const __m256i inRow = _mm256_cmpeq_epi8(highHalves, _mm256_set1_epi8(static_cast<char>(row)));
        values = _mm256_blendv_epi8(values, _mm256_shuffle_epi8(table, symbols), inRow);
    }
    for (std::size_t wide = 0; wide < 2; ++wide) {
        const __m256i isWide = _mm256_cmpeq_epi8(symbols, _mm256_set1_epi8(kNarrowedWide<Form>[wide]));
        values = _mm256_blendv_epi8(values, _mm256_set1_epi8(static_cast<char>(SymbolValue(kWideSymbols[wide].byte))),
                                    isWide);
    }
    return values;
}

// For each set of the eight bytes of a word (a bit each), the places of its bytes in order as
// the bytes of a word, the first lowest, zeros after them; offset by 8 for the second word.
template <unsigned Offset>
inline constexpr auto kPlacesOf = [] {
    std::array<std::uint64_t, 256> places{};
    for (unsigned set = 0; set < 256; ++set) {
        unsigned found = 0;
        for (unsigned place = 0; place < 8; ++place)
            if ((set >> place) & 1) places[set] |= std::uint64_t{place + Offset} << (8 * found++);
    }
    return places;
}();

// The symbols of the line of `length` bytes at `line` (kWindow bytes readable) right-aligned in
// the low 8 bytes, the first symbol lowest and zero bytes before it, as if the code were written
// with leading zeros: its bytes gathered by one shuffle, its UTF-8 lead bytes (`leads`) left
// out. False when it has no symbol or more than CodeLength.
BASE50_AVX2_TARGET inline bool SymbolSlot(const char* line, unsigned length, unsigned leads, __m128i& slot) {
    constexpr std::uint64_t kNoByte = 0x8080808080808080;  // a shuffle's index that gives zero
    const unsigned kept = ((1u << length) - 1) & ~leads;
    const auto count = static_cast<unsigned>(std::popcount(kept));
    if (count - 1 >= unsigned{CodeLength}) return false;
    const auto inHead = static_cast<unsigned>(std::popcount(kept & 0xFFu));
    // (Shifts of up to 64 bits, as two: a count below 8 symbols leaves room in a word.)
    const std::uint64_t places = kPlacesOf<0>[kept & 0xFFu] | kPlacesOf<8>[kept >> 8] << (4 * inHead) << (4 * inHead);
    const std::uint64_t aligned = places << (8 * (8 - count)) | (kNoByte >> (8 * count - 8)) >> 8;
    slot = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line)),
                            _mm_cvtsi64_si128(static_cast<long long>(aligned)));
    return true;
}

// The sixteen decimal digits of the value in each 128-bit lane's low 64 bits (below 10^16), as
// ASCII, the first digit lowest: as SSE2's SixteenDigitsAscii (sse2_decimal.h), two at once.
BASE50_AVX2_TARGET inline __m256i SixteenDigitsAsciiAvx2(__m256i eights) {
    const __m256i aboveFour =
        _mm256_srli_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi32(static_cast<int>(0xD1B71759))), 45);
    const __m256i belowFour = _mm256_sub_epi64(eights, _mm256_mul_epu32(aboveFour, _mm256_set1_epi32(10'000)));
    const __m256i fours = _mm256_or_si256(aboveFour, _mm256_slli_epi64(belowFour, 32));
    const __m256i hundreds = _mm256_srli_epi16(_mm256_mulhi_epu16(fours, _mm256_set1_epi16(5243)), 3);
    const __m256i belowHundred = _mm256_sub_epi16(fours, _mm256_mullo_epi16(hundreds, _mm256_set1_epi16(100)));
    const __m256i pairs = _mm256_or_si256(hundreds, _mm256_slli_epi32(belowHundred, 16));
    const __m256i tens = _mm256_mulhi_epu16(pairs, _mm256_set1_epi16(6554));
    const __m256i ones = _mm256_sub_epi16(pairs, _mm256_mullo_epi16(tens, _mm256_set1_epi16(10)));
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

// The bytes of the 64 in `first` and `second` equal to `byte` as the bits of a word, the first
// byte lowest.
BASE50_AVX2_TARGET inline std::uint64_t BytesAt(__m256i first, __m256i second, char byte) {
    const __m256i match = _mm256_set1_epi8(byte);
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(first, match))) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(second, match)))} << 32;
}

// Four code lines at once, from the 64 bytes at `text` (`left` bytes to the end of the block, at
// least kChunk + kWindow, else false): each
// line's symbols gathered right-aligned into a word, the four looked up, summed and written as
// decimal digits with their LFs. Sets `used` to the bytes the four take; false (and nothing
// written) unless all four are common.
template <SymbolBytes Form>
BASE50_AVX2_TARGET bool DecodeFourLinesAvx2(const char* text, std::size_t left, std::size_t& used, char*& out) {
    if (left < kChunk + kWindow) return false;
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 32));
    std::uint64_t feeds = BytesAt(first, second, '\n');
    if (std::popcount(feeds) < 4) return false;
    // The bytes of the four lines, up to the fourth LF.
    std::uint64_t fourth = feeds;
    for (unsigned line = 0; line < 3; ++line) fourth &= fourth - 1;
    const std::uint64_t span = ~std::uint64_t{0} >> (63 - std::countr_zero(fourth));
    std::uint64_t leads = 0;
    if constexpr (Form == SymbolBytes::Utf8) {
        // Past ASCII, only whole wide symbols; their lead bytes are left out of the lines' symbols.
        const std::uint64_t outsideAscii = static_cast<std::uint32_t>(_mm256_movemask_epi8(first)) |
                                           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(second))}
                                               << 32;
        const std::uint64_t oeLeads = BytesAt(first, second, Utf8Lead(kWideSymbols[0].character)) & span;
        const std::uint64_t oeTrails = BytesAt(first, second, Utf8Trail(kWideSymbols[0].character)) & span;
        const std::uint64_t guillemetLeads = BytesAt(first, second, Utf8Lead(kWideSymbols[1].character)) & span;
        const std::uint64_t guillemetTrails = BytesAt(first, second, Utf8Trail(kWideSymbols[1].character)) & span;
        leads = oeLeads | guillemetLeads;
        if ((oeLeads << 1) != oeTrails || (guillemetLeads << 1) != guillemetTrails ||
            (outsideAscii & span) != (leads | oeTrails | guillemetTrails))
            return false;
    }
    const std::uint64_t returns = BytesAt(first, second, '\r');
    if ((BytesAt(first, second, '\0') & span) != 0) return false;
    __m128i slots[4];
    std::size_t start = 0;
    for (__m128i& slot : slots) {
        const auto feed = static_cast<std::size_t>(std::countr_zero(feeds));
        feeds &= feeds - 1;
        const std::size_t end = feed - (feed > start ? (returns >> (feed - 1)) & 1 : 0);
        const std::size_t length = end - start;
        if (length > kWindow) return false;
        const auto lineLeads = static_cast<unsigned>((leads >> start) & ((1u << length) - 1));
        if (!SymbolSlot(text + start, static_cast<unsigned>(length), lineLeads, slot)) return false;
        start = feed + 1;
    }
    // Lanes: the first and third lines in the low half, the second and fourth in the high one.
    const __m256i symbols = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(slots[0], slots[2])),
                                                    _mm_unpacklo_epi64(slots[1], slots[3]), 1);
    // The zero bytes before each line's symbols are worth 0 (a NUL in the lines was refused above).
    const __m256i values =
        _mm256_andnot_si256(_mm256_cmpeq_epi8(symbols, _mm256_setzero_si256()), SymbolValuesAvx2<Form>(symbols));
    if (_mm256_movemask_epi8(values) != 0) return false;                            // kNotASymbol's high bit
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi16(0x0132));  // bytes 50, 1
    const __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x000109C4));  // 2500, 1
    const __m256i codeValues =
        _mm256_add_epi64(_mm256_mul_epu32(fours, _mm256_set1_epi64x(kFourSymbolValues)), _mm256_srli_epi64(fours, 32));
    // Below 2^46 a value and its quotient by 10^8 are exact in a double (a value below 2^52 is
    // the low bits of 2^52 + value); the quotient, rounded once, stays below the next whole
    // number, so truncating it is the whole quotient.
    const __m256i twoTo52 = _mm256_set1_epi64x(0x4330000000000000);
    const __m256d asDoubles =
        _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(codeValues, twoTo52)), _mm256_castsi256_pd(twoTo52));
    const __m256d quotients =
        _mm256_round_pd(_mm256_div_pd(asDoubles, _mm256_set1_pd(1e8)), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const __m256i above =
        _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(quotients, _mm256_castsi256_pd(twoTo52))), twoTo52);
    const __m256i below = _mm256_sub_epi64(codeValues, _mm256_mul_epu32(above, _mm256_set1_epi64x(100'000'000)));
    WriteTwoDecimalLines(_mm256_unpacklo_epi64(above, below), out);  // the first and second lines
    WriteTwoDecimalLines(_mm256_unpackhi_epi64(above, below), out);  // the third and fourth
    used = start;
    return true;
}

// One line by the shared steps; out of line: the four-line loop, which falls back to it, runs
// faster without its registers.
template <SymbolBytes Form>
BASE50_AVX2_TARGET __attribute__((noinline, flatten)) bool DecodeOneLineAvx2(std::string_view lines,
                                                                             const LineSpan& line, char*& out) {
    return ConvertOne<DecodeLine<Form, Avx2Steps>>(lines, line, out);
}

template <SymbolBytes Form>
BASE50_AVX2_TARGET __attribute__((flatten)) CommonLines DecodeWithAvx2(std::string_view lines, std::size_t maxLines,
                                                                       char* out) {
    return ConvertFourAtATime<DecodeFourLinesAvx2<Form>, DecodeOneLineAvx2<Form>>(lines, maxLines, out);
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
