// SPDX-License-Identifier: MIT
// Blocks of common lines: each line looked at through one 16-byte window, its item read and its
// result written with whole-word steps, and nothing copied on the way.
#include "lines.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "arithmetic.h"
#include "byte_order.h"
#include "decimal_text.h"
#include "swar.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace base50 {
namespace detail {
namespace {

// Every common line, line end included, fits in the window; a line is read as two words.
constexpr std::size_t kWindow = 16;
constexpr unsigned kMostDigits = 14;  // 50^8 has 14 digits

// A wide symbol's character in UTF-8: both lie below U+0800, so two bytes.
constexpr char Utf8Lead(char32_t character) { return static_cast<char>(0xC0 | (character >> 6)); }
constexpr char Utf8Trail(char32_t character) { return static_cast<char>(0x80 | (character & 0x3F)); }

// The symbol byte of a wide symbol's two UTF-8 bytes, or 0 when they are neither.
char WideSymbolOfUtf8(char lead, char trail) {
    for (const WideSymbol& symbol : WideSymbols)
        if (lead == Utf8Lead(symbol.character) && trail == Utf8Trail(symbol.character)) return symbol.byte;
    return '\0';
}

// Two symbols as written: 2 bytes, or up to 4 in UTF-8; stored four bytes at a time.
struct alignas(4) PairText {
    char bytes[4];
};

template <SymbolBytes Form>
constexpr auto kPairTexts = [] {
    std::array<PairText, detail::kTwoSymbolValues> texts{};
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
    std::array<std::uint8_t, detail::kTwoSymbolValues> lengths{};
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
    // time, each byte's equality exact, its high bit gathered into one bit by a multiply.
    static std::uint64_t LineFeedBits(const char* bytes) {
        constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7F;
        constexpr std::uint64_t kGather = 0x0102040810204080;  // bit 8k to bit 56 + k, no carries
        std::uint64_t bits = 0;
        for (unsigned word = 0; word < 8; ++word) {
            const std::uint64_t others = LoadLittleEndian(bytes + 8 * word) ^ (detail::kLowBits * '\n');
            const std::uint64_t feeds = ~(((others & kLowSeven) + kLowSeven) | others) & detail::kHighBits;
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
    static char* WriteDecimal(std::uint64_t value, char* out) { return detail::WriteShortDecimal(value, out); }
};
#endif

// Converts the number line of `length` bytes at `line` (kWindow bytes readable) and writes its
// code line at `out`; false when the line is not common (and then writes nothing).
template <SymbolBytes Form, typename Steps>
bool EncodeLine(const char* line, unsigned length, char*& out) {
    const std::uint64_t head = LoadLittleEndian(line);
    const std::uint64_t tail = LoadLittleEndian(line + 8);
    const unsigned firstNonDigit = detail::FirstMarked(detail::NonDigitBytes(head));
    const unsigned digits = firstNonDigit < 8 ? firstNonDigit : 8 + detail::FirstMarked(detail::NonDigitBytes(tail));
    if (length == 0 || length > kMostDigits || digits < length) return false;
    // The digits moved to the top of their words, zeros coming in below, as if written with
    // leading zeros; XOR turns digit bytes into their values and leaves no borrow.
    std::uint64_t value = 0;
    if (length <= 8) {
        value = detail::EightDigitValues((head ^ detail::kAsciiZeros) << (8 * (8 - length)));
    } else {
        value =
            std::uint64_t{detail::EightDigitValues(head ^ detail::kAsciiZeros)} * detail::kSmallPowersOf10[length - 8] +
            detail::EightDigitValues((tail ^ detail::kAsciiZeros) << (8 * (16 - length)));
    }
    if (value >= detail::kEightSymbolValues) return false;
    for (const std::uint32_t pair : detail::SymbolPairIndices(value)) {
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

// The value of 1 to 8 symbols, or false when a byte is not one.
bool ShortCodeValue(const char* symbols, unsigned count, std::uint64_t& value) {
    if (count == CodeLength) return detail::EightSymbolsValue(symbols, value);
    std::uint64_t exact = 0;
    unsigned seen = 0;  // every index ORed: kNotASymbol's high bit shows through, no index has it
    for (unsigned index = 0; index < count; ++index) {
        const unsigned symbol = detail::SymbolValue(symbols[index]);
        seen |= symbol;
        exact = exact * 50 + symbol;
    }
    value = exact;
    return (seen & 0x80) == 0;
}

// As EncodeLine, for a code line.
template <SymbolBytes Form, typename Steps>
bool DecodeLine(const char* line, unsigned length, char*& out) {
    const char* symbols = line;
    char narrowed[kWindow];
    if constexpr (Form == SymbolBytes::Utf8) {
        const std::uint64_t head = LoadLittleEndian(line);
        const std::uint64_t tail = LoadLittleEndian(line + 8);
        const unsigned firstWide = detail::FirstMarked(head & detail::kHighBits);
        if ((firstWide < 8 ? firstWide : 8 + detail::FirstMarked(tail & detail::kHighBits)) < length) {
            length = NarrowWideSymbols(line, length, narrowed);
            symbols = narrowed;
        }
    }
    std::uint64_t value = 0;
    if (length == 0 || length > CodeLength || !ShortCodeValue(symbols, length, value)) return false;
    out = Steps::WriteDecimal(value, out);
    *out++ = '\n';
    return true;
}

// Converts the lines while they are common. The line ends of 64 bytes are found at once, so a
// line's start is known without reading the line before it; a line is read through a window
// of kWindow bytes, near the end of `lines` through a copy.
template <typename Steps, bool ConvertLine(const char*, unsigned, char*&)>
CommonLines ConvertWhileCommon(std::string_view lines, std::size_t maxLines, char* out) {
    constexpr std::size_t kChunk = 64;
    CommonLines run;
    char* const start = out;
    const char* const data = lines.data();
    const std::size_t size = lines.size();
    for (std::size_t chunk = 0; chunk < size; chunk += kChunk) {
        std::uint64_t feeds = 0;
        if (size - chunk >= kChunk) {
            feeds = Steps::LineFeedBits(data + chunk);
        } else {
            char padded[kChunk] = {};
            std::memcpy(padded, data + chunk, size - chunk);
            feeds = Steps::LineFeedBits(padded);
        }
        for (; feeds != 0; feeds &= feeds - 1) {
            const std::size_t feed = chunk + static_cast<std::size_t>(std::countr_zero(feeds));
            std::size_t length = feed - run.Consumed;
            if (length > 0 && data[feed - 1] == '\r') --length;
            if (length > kWindow || run.Lines == maxLines) goto done;
            const char* line = data + run.Consumed;
            char window[kWindow];
            if (size - run.Consumed < kWindow) {
                std::memcpy(window, line, length);
                line = window;
            }
            if (!ConvertLine(line, static_cast<unsigned>(length), out)) goto done;
            run.Consumed = feed + 1;
            ++run.Lines;
        }
        if (chunk + kChunk - run.Consumed > kWindow + 1) break;  // a line too long to be common
    }
done:
    run.Written = static_cast<std::size_t>(out - start);
    return run;
}

template <typename Steps>
CommonLines EncodeWith(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8
               ? ConvertWhileCommon<Steps, EncodeLine<SymbolBytes::Utf8, Steps>>(lines, maxLines, out)
               : ConvertWhileCommon<Steps, EncodeLine<SymbolBytes::SingleByte, Steps>>(lines, maxLines, out);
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
#define BASE50_AVX512_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,popcnt")))

template <SymbolBytes Form>
BASE50_AVX512_TARGET bool DecodeLineAvx512(const char* line, unsigned length, char*& out) {
    const auto inLine = static_cast<__mmask16>((1u << length) - 1);
    const __m128i bytes = _mm_maskz_loadu_epi8(inLine, line);
    __m128i symbols = bytes;
    unsigned count = length;
    // The wide symbols' bytes: in UTF-8 their trail bytes once the lead bytes are dropped.
    const char wideOe = Form == SymbolBytes::Utf8 ? Utf8Trail(WideSymbols[0].character) : WideSymbols[0].byte;
    const char wideGuillemet = Form == SymbolBytes::Utf8 ? Utf8Trail(WideSymbols[1].character) : WideSymbols[1].byte;
    if constexpr (Form == SymbolBytes::Utf8) {
        // (A lambda would not be built for these instructions.)
        const unsigned oeLeads = _mm_cmpeq_epi8_mask(bytes, _mm_set1_epi8(Utf8Lead(WideSymbols[0].character)));
        const unsigned oeTrails = _mm_cmpeq_epi8_mask(bytes, _mm_set1_epi8(wideOe));
        const unsigned guillemetLeads = _mm_cmpeq_epi8_mask(bytes, _mm_set1_epi8(Utf8Lead(WideSymbols[1].character)));
        const unsigned guillemetTrails = _mm_cmpeq_epi8_mask(bytes, _mm_set1_epi8(wideGuillemet));
        const unsigned outsideAscii = static_cast<unsigned>(_mm_movepi8_mask(bytes));
        // Every lead right before its trail, and no other byte outside ASCII.
        if ((oeLeads << 1) != oeTrails || (guillemetLeads << 1) != guillemetTrails ||
            outsideAscii != (oeLeads | oeTrails | guillemetLeads | guillemetTrails))
            return false;
        const auto kept = static_cast<__mmask16>(inLine & ~(oeLeads | guillemetLeads));
        symbols = _mm_maskz_compress_epi8(kept, bytes);
        count = static_cast<unsigned>(__builtin_popcount(kept));
    }
    if (count == 0 || count > CodeLength) return false;
    // Bytes below 0x80 through the 128 entries of the symbol table; the two wide ones set apart.
    const __m512i lowTable = _mm512_loadu_si512(detail::kSymbolValues.data());
    const __m512i highTable = _mm512_loadu_si512(detail::kSymbolValues.data() + 64);
    // (The masked extract, since GCC 12 warns of the undefined lanes of the plain cast.)
    __m128i values = _mm512_mask_extracti32x4_epi32(
        _mm_setzero_si128(), 0xF, _mm512_permutex2var_epi8(lowTable, _mm512_zextsi128_si512(symbols), highTable), 0);
    // The table's index is a byte's low seven bits: every byte outside ASCII is no symbol, but these two.
    values =
        _mm_mask_mov_epi8(values, _mm_movepi8_mask(symbols), _mm_set1_epi8(static_cast<char>(detail::kNotASymbol)));
    values = _mm_mask_mov_epi8(values, _mm_cmpeq_epi8_mask(symbols, _mm_set1_epi8(wideOe)),
                               _mm_set1_epi8(static_cast<char>(detail::SymbolValue(WideSymbols[0].byte))));
    values = _mm_mask_mov_epi8(values, _mm_cmpeq_epi8_mask(symbols, _mm_set1_epi8(wideGuillemet)),
                               _mm_set1_epi8(static_cast<char>(detail::SymbolValue(WideSymbols[1].byte))));
    const auto counted = static_cast<__mmask16>((1u << count) - 1);
    if (_mm_mask_cmpeq_epi8_mask(counted, values, _mm_set1_epi8(static_cast<char>(detail::kNotASymbol))) != 0)
        return false;
    // Right-aligned in eight lanes, as if led by zeros; then pairs, then fours, then the eight.
    const __m128i aligned =
        _mm_maskz_expand_epi8(static_cast<__mmask16>((0xFFu << (CodeLength - count)) & 0xFFu), values);
    const __m128i pairs = _mm_maddubs_epi16(aligned, _mm_set1_epi16(0x0132));  // bytes 50, 1
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x000109C4));   // 2500, 1
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(fours));
    const std::uint64_t value = (both & 0xFFFFFFFF) * detail::kFourSymbolValues + (both >> 32);
    out = detail::WriteShortDecimal(value, out);
    *out++ = '\n';
    return true;
}

BASE50_AVX512_TARGET __attribute__((flatten)) CommonLines DecodeWithAvx512(std::string_view lines, std::size_t maxLines,
                                                                           SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8
               ? ConvertWhileCommon<Sse2Steps, DecodeLineAvx512<SymbolBytes::Utf8>>(lines, maxLines, out)
               : ConvertWhileCommon<Sse2Steps, DecodeLineAvx512<SymbolBytes::SingleByte>>(lines, maxLines, out);
}

bool HasAvx512Bytes() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vbmi2");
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
