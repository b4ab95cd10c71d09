// SPDX-License-Identifier: MIT
// Blocks of common lines, converted straight from the block into the output: line ends found 64
// bytes at a time, each line read through a 16-byte window with whole-word steps, and on
// processors with AVX-512's byte instructions code lines decoded four at a time.
#include "lines.h"

// GCC 12's vector intrinsics start many results from deliberately undefined lanes and then warn
// that they may be used uninitialized; the warning points into its own headers, included here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "arithmetic.h"
#include "byte_order.h"
#include "decimal_text.h"
#include "swar.h"

namespace base50 {
namespace detail {
namespace {

// Every common line, line end included, fits in the window; a line is read as two words.
constexpr std::size_t kWindow = 16;

// Two symbols as written: 2 bytes, or up to 4 in UTF-8; stored four bytes at a time.
struct alignas(4) PairText {
    char bytes[4];
};

template <SymbolBytes Form>
constexpr auto kPairTexts = [] {
    std::array<PairText, kTwoSymbolValues> texts{};
    for (std::size_t value = 0; value < texts.size(); ++value) {
        std::size_t length = 0;
        for (const char symbol : {CodeAlphabet[value / 50], CodeAlphabet[value % 50]}) {
            char32_t wide = 0;
            for (const WideSymbol& candidate : WideSymbols)
                if (candidate.byte == symbol) wide = candidate.character;
            if (Form == SymbolBytes::Utf8 && wide != 0) {
                texts[value].bytes[length++] = Utf8Lead(wide);
                texts[value].bytes[length++] = Utf8Trail(wide);
            } else {
                texts[value].bytes[length++] = symbol;
            }
        }
    }
    return texts;
}();

// The length of each pair's UTF-8 text, 2 to 4.
constexpr auto kPairLengths = [] {
    std::array<std::uint8_t, kTwoSymbolValues> lengths{};
    for (std::size_t value = 0; value < lengths.size(); ++value) {
        const PairText& text = kPairTexts<SymbolBytes::Utf8>[value];
        lengths[value] = static_cast<std::uint8_t>(2 + (text.bytes[2] != 0) + (text.bytes[3] != 0));
    }
    return lengths;
}();

// The machine's ways of doing the steps a line takes: the plain one is portable 64-bit code
// and serves every machine; the others exist only where the processor has the instructions.
struct PlainSteps {
    // The LF bytes of 64 bytes as the bits of a word, the first byte lowest: eight bytes at a
    // time, each byte's high bit gathered into one bit by a multiply.
    static std::uint64_t LineFeedBits(const char* bytes) {
        constexpr std::uint64_t kGather = 0x0102040810204080;  // bit 8k to bit 56 + k, no carries
        std::uint64_t bits = 0;
        for (unsigned word = 0; word < 8; ++word) {
            const std::uint64_t feeds = LineFeedBytes(LoadLittleEndian(bytes + 8 * word));
            bits |= (((feeds >> 7) * kGather) >> 56) << (8 * word);
        }
        return bits;
    }
    static char* WriteDecimal(std::uint64_t value, char* out) { return detail::WriteDecimal(value, out); }
};

#if defined(BASE50_SSE2)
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
#endif

// Converts the number line of `length` bytes at `line` (kWindow bytes readable) and writes its
// code line at `out`; false when the line is not common (and then writes nothing).
template <SymbolBytes Form>
bool EncodeLine(const char* line, unsigned length, char*& out) {
    const std::uint64_t head = LoadLittleEndian(line);
    const std::uint64_t tail = LoadLittleEndian(line + 8);
    const unsigned firstNonDigit = FirstMarked(NonDigitBytes(head));
    const unsigned digits = firstNonDigit < 8 ? firstNonDigit : 8 + FirstMarked(NonDigitBytes(tail));
    if (length == 0 || length > kMostRangeDigits || digits < length) return false;
    // The digits moved to the top of their words, zeros coming in below, as if written with
    // leading zeros; XOR turns digit bytes into their values and leaves no borrow.
    std::uint64_t value = 0;
    if (length <= 8) {
        value = ValueOfEightDigits((head ^ kAsciiZeros) << (8 * (8 - length)));
    } else {
        value = std::uint64_t{ValueOfEightDigits(head ^ kAsciiZeros)} * kSmallPowersOf10[length - 8] +
                ValueOfEightDigits((tail ^ kAsciiZeros) << (8 * (16 - length)));
    }
    if (value >= kEightSymbolValues) return false;
    for (const std::uint32_t pair : SymbolPairIndices(value)) {
        std::memcpy(out, kPairTexts<Form>[pair].bytes, sizeof(PairText));
        out += Form == SymbolBytes::Utf8 ? kPairLengths[pair] : 2;
    }
    *out++ = '\n';
    return true;
}

// The UTF-8 line's first `length` bytes with each wide symbol as its byte, into `symbols`
// (room for `length`); the count, or 0 when a byte outside ASCII is not part of a wide symbol.
unsigned NarrowWideSymbols(const char* line, unsigned length, char* symbols) {
    unsigned count = 0;
    for (unsigned index = 0; index < length; ++index) {
        if ((line[index] & 0x80) == 0) {
            symbols[count++] = line[index];
            continue;
        }
        const char symbol = index + 1 < length ? WideSymbolOfUtf8(line[index], line[index + 1]) : '\0';
        if (symbol == '\0') return 0;
        symbols[count++] = symbol;
        ++index;
    }
    return count;
}

// As EncodeLine, for a code line.
template <SymbolBytes Form, typename Steps>
bool DecodeLine(const char* line, unsigned length, char*& out) {
    const char* symbols = line;
    char narrowed[kWindow];
    if constexpr (Form == SymbolBytes::Utf8) {
        const std::uint64_t head = LoadLittleEndian(line);
        const std::uint64_t tail = LoadLittleEndian(line + 8);
        const unsigned firstWide = FirstMarked(head & kHighBits);
        if ((firstWide < 8 ? firstWide : 8 + FirstMarked(tail & kHighBits)) < length) {
            length = NarrowWideSymbols(line, length, narrowed);
            symbols = narrowed;
        }
    }
    std::uint64_t value = 0;
    if (length == 0 || length > CodeLength || !ShortCodeValue(std::string_view(symbols, length), value)) return false;
    out = Steps::WriteDecimal(value, out);
    *out++ = '\n';
    return true;
}

constexpr std::size_t kChunk = 64;

// The LF bits of the 64 bytes at `chunk`, the bytes past the end of `lines` read as zeros.
template <typename Steps>
std::uint64_t LineFeedsAt(std::string_view lines, std::size_t chunk) {
    if (lines.size() - chunk >= kChunk) return Steps::LineFeedBits(lines.data() + chunk);
    char padded[kChunk] = {};
    std::memcpy(padded, lines.data() + chunk, lines.size() - chunk);
    return Steps::LineFeedBits(padded);
}

// A line's place: its item's bytes (line end left out), and where the next line starts.
struct LineSpan {
    std::size_t start;
    unsigned length;
    std::size_t next;
};

// Converts one line through a window of kWindow bytes, near the end of `lines` through a copy.
template <bool ConvertLine(const char*, unsigned, char*&)>
bool ConvertOne(std::string_view lines, const LineSpan& line, char*& out) {
    const char* text = lines.data() + line.start;
    char window[kWindow];
    if (lines.size() - line.start < kWindow) {
        std::memcpy(window, text, line.length);
        text = window;
    }
    return ConvertLine(text, line.length, out);
}

// Calls `take` with each line in turn, while it returns true and the lines are short enough to
// be common. The line ends of 64 bytes are found at once, so a line's start is known without
// reading the line before it.
template <typename Steps, typename Take>
void ForEachShortLine(std::string_view lines, Take take) {
    std::size_t start = 0;
    for (std::size_t chunk = 0; chunk < lines.size(); chunk += kChunk) {
        for (std::uint64_t feeds = LineFeedsAt<Steps>(lines, chunk); feeds != 0; feeds &= feeds - 1) {
            const std::size_t feed = chunk + static_cast<std::size_t>(std::countr_zero(feeds));
            const bool carriageReturn = feed > start && lines[feed - 1] == '\r';
            const std::size_t length = feed - start - (carriageReturn ? 1 : 0);
            if (length > kWindow || !take(LineSpan{start, static_cast<unsigned>(length), feed + 1})) return;
            start = feed + 1;
        }
        if (chunk + kChunk - start > kWindow + 1) return;  // a line too long to be common
    }
}

// Converts the lines while they are common, one at a time.
template <typename Steps, bool ConvertLine(const char*, unsigned, char*&)>
CommonLines ConvertWhileCommon(std::string_view lines, std::size_t maxLines, char* out) {
    CommonLines run;
    char* const begin = out;
    ForEachShortLine<Steps>(lines, [&](const LineSpan& line) {
        if (run.Lines == maxLines || !ConvertOne<ConvertLine>(lines, line, out)) return false;
        run.Consumed = line.next;
        ++run.Lines;
        return true;
    });
    run.Written = static_cast<std::size_t>(out - begin);
    return run;
}

template <typename Steps>
CommonLines EncodeWith(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8
               ? ConvertWhileCommon<Steps, EncodeLine<SymbolBytes::Utf8>>(lines, maxLines, out)
               : ConvertWhileCommon<Steps, EncodeLine<SymbolBytes::SingleByte>>(lines, maxLines, out);
}

template <typename Steps>
CommonLines DecodeWith(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8
               ? ConvertWhileCommon<Steps, DecodeLine<SymbolBytes::Utf8, Steps>>(lines, maxLines, out)
               : ConvertWhileCommon<Steps, DecodeLine<SymbolBytes::SingleByte, Steps>>(lines, maxLines, out);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define BASE50_AVX512_LINES 1
// AVX-512 with byte instructions (BW, VL, VBMI, VBMI2): a code line's bytes are narrowed,
// looked up and summed in a few vector steps; each function below is built for those
// instructions and called only when the processor has them.
#define BASE50_AVX512_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi,avx512vbmi2,popcnt")))

// The wide symbols' bytes once narrowed: in UTF-8 their trail bytes, the lead bytes dropped.
template <SymbolBytes Form>
constexpr char kNarrowedWide[2] = {
    Form == SymbolBytes::Utf8 ? Utf8Trail(WideSymbols[0].character) : WideSymbols[0].byte,
    Form == SymbolBytes::Utf8 ? Utf8Trail(WideSymbols[1].character) : WideSymbols[1].byte};

// The UTF-8 leads of the wide symbols among the `within` bytes, which narrowing drops; false
// unless each lead comes right before its trail and no other byte there is outside ASCII.
BASE50_AVX512_TARGET bool WideLeads(__m512i bytes, std::uint64_t within, std::uint64_t& leads) {
    const std::uint64_t oeLeads =
        _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(Utf8Lead(WideSymbols[0].character)));
    const std::uint64_t oeTrails =
        _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(Utf8Trail(WideSymbols[0].character)));
    const std::uint64_t guillemetLeads =
        _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(Utf8Lead(WideSymbols[1].character)));
    const std::uint64_t guillemetTrails =
        _mm512_mask_cmpeq_epi8_mask(within, bytes, _mm512_set1_epi8(Utf8Trail(WideSymbols[1].character)));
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
                                  _mm512_set1_epi8(static_cast<char>(SymbolValue(WideSymbols[0].byte))));
    values = _mm512_mask_mov_epi8(values, _mm512_cmpeq_epi8_mask(symbols, _mm512_set1_epi8(kNarrowedWide<Form>[1])),
                                  _mm512_set1_epi8(static_cast<char>(SymbolValue(WideSymbols[1].byte))));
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
    // SixteenDigitsAscii in each lane.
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

// Lines four at a time while all four are common; around a line that is not, one at a time.
template <SymbolBytes Form>
BASE50_AVX512_TARGET __attribute__((flatten)) CommonLines DecodeWithAvx512(std::string_view lines, std::size_t maxLines,
                                                                           char* out) {
    CommonLines run;
    char* const begin = out;
    while (run.Lines < maxLines) {
        const std::size_t left = lines.size() - run.Consumed;
        std::size_t used = 0;
        if (run.Lines + 4 <= maxLines && DecodeFourLinesAvx512<Form>(lines.data() + run.Consumed, left, used, out)) {
            run.Consumed += used;
            run.Lines += 4;
            continue;
        }
        // One line: a common one and its CRLF fit in kWindow + 2 bytes.
        const auto* feed =
            static_cast<const char*>(std::memchr(lines.data() + run.Consumed, '\n', std::min(left, kWindow + 2)));
        if (feed == nullptr) break;
        const auto end = static_cast<std::size_t>(feed - lines.data());
        const bool carriageReturn = end > run.Consumed && lines[end - 1] == '\r';
        const std::size_t length = end - run.Consumed - (carriageReturn ? 1 : 0);
        if (length > kWindow ||
            !DecodeLineAvx512<Form>(lines.data() + run.Consumed, static_cast<unsigned>(length), out))
            break;
        run.Consumed = end + 1;
        ++run.Lines;
    }
    run.Written = static_cast<std::size_t>(out - begin);
    return run;
}

CommonLines DecodeWithAvx512(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8 ? DecodeWithAvx512<SymbolBytes::Utf8>(lines, maxLines, out)
                                     : DecodeWithAvx512<SymbolBytes::SingleByte>(lines, maxLines, out);
}

bool HasAvx512Bytes() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2");
}
#endif

// The best of the ways this machine has, chosen once.
LineKernel FastestLineKernel() {
    static const LineKernel fastest = [] {
#if defined(BASE50_AVX512_LINES)
        if (HasAvx512Bytes()) return LineKernel::Avx512;
#endif
#if defined(BASE50_SSE2)
        return LineKernel::Sse2;
#else
        return LineKernel::Plain;
#endif
    }();
    return fastest;
}

}  // namespace

bool LineKernelAvailable(LineKernel Kernel) {
    switch (Kernel) {
    case LineKernel::Plain: return true;
#if defined(BASE50_SSE2)
    case LineKernel::Sse2: return true;
#endif
#if defined(BASE50_AVX512_LINES)
    case LineKernel::Avx512: return HasAvx512Bytes();
#endif
    default: return false;
    }
}

CommonLines EncodeCommonLinesWith(LineKernel Kernel, std::string_view Lines, std::size_t MaxLines, SymbolBytes Form,
                                  char* Out) {
#if defined(BASE50_SSE2)
    // Numbers go no faster four at a time with AVX-512 than one at a time with SSE2.
    if (Kernel != LineKernel::Plain) return EncodeWith<Sse2Steps>(Lines, MaxLines, Form, Out);
#endif
    (void)Kernel;
    return EncodeWith<PlainSteps>(Lines, MaxLines, Form, Out);
}

CommonLines DecodeCommonLinesWith(LineKernel Kernel, std::string_view Lines, std::size_t MaxLines, SymbolBytes Form,
                                  char* Out) {
    switch (Kernel) {
#if defined(BASE50_AVX512_LINES)
    case LineKernel::Avx512: return DecodeWithAvx512(Lines, MaxLines, Form, Out);
#endif
#if defined(BASE50_SSE2)
    case LineKernel::Sse2: return DecodeWith<Sse2Steps>(Lines, MaxLines, Form, Out);
#endif
    default: return DecodeWith<PlainSteps>(Lines, MaxLines, Form, Out);
    }
}

}  // namespace detail

CommonLines EncodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out) {
    return detail::EncodeCommonLinesWith(detail::FastestLineKernel(), Lines, MaxLines, Form, Out);
}

CommonLines DecodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out) {
    return detail::DecodeCommonLinesWith(detail::FastestLineKernel(), Lines, MaxLines, Form, Out);
}

}  // namespace base50
