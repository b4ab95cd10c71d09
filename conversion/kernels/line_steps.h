// SPDX-License-Identifier: MIT
// The line-at-a-time conversion of common lines, written once over a kernel's Steps: how it
// finds the LFs of 64 bytes (LineFeedBits) and writes a value's digits (WriteDecimal). Line
// ends are found 64 bytes at a time, each line read through a 16-byte window with whole-word
// steps. Internal to the conversion library's kernels.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "arithmetic.h"
#include "byte_order.h"
#include "decimal_text.h"
#include "kernels/kernels.h"
#include "swar.h"

namespace base50_internal::detail {

// Every common line, line end included, fits in the window; a line is read as two words.
inline constexpr std::size_t kWindow = 16;

// Two symbols as written: 2 bytes, or up to 4 in UTF-8; stored four bytes at a time.
struct alignas(4) PairText {
    char bytes[4];
};

template <SymbolBytes Form>
inline constexpr auto kPairTexts = [] {
    std::array<PairText, kTwoSymbolValues> texts{};
    for (std::size_t value = 0; value < texts.size(); ++value) {
        std::size_t length = 0;
        for (const char symbol : {CodeAlphabet[value / 50], CodeAlphabet[value % 50]}) {
            char32_t wide = 0;
            for (const WideSymbol& candidate : kWideSymbols)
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
inline constexpr auto kPairLengths = [] {
    std::array<std::uint8_t, kTwoSymbolValues> lengths{};
    for (std::size_t value = 0; value < lengths.size(); ++value) {
        const PairText& text = kPairTexts<SymbolBytes::Utf8>[value];
        lengths[value] = static_cast<std::uint8_t>(2 + (text.bytes[2] != 0) + (text.bytes[3] != 0));
    }
    return lengths;
}();

// The value of the number of `length` bytes (the first 16 as two words, `head` first) when it
// is a common item: 1 to 14 digits with a value below 50^8.
inline bool CommonNumberValue(std::uint64_t head, std::uint64_t tail, unsigned length, std::uint64_t& value) {
    const unsigned firstNonDigit = FirstMarked(NonDigitBytes(head));
    const unsigned digits = firstNonDigit < 8 ? firstNonDigit : 8 + FirstMarked(NonDigitBytes(tail));
    if (length == 0 || length > kMostRangeDigits || digits < length) return false;
    // The digits moved to the top of their words, zeros coming in below, as if written with
    // leading zeros; XOR turns digit bytes into their values and leaves no borrow.
    if (length <= 8) {
        value = ValueOfEightDigits((head ^ kAsciiZeros) << (8 * (8 - length)));
    } else {
        value = std::uint64_t{ValueOfEightDigits(head ^ kAsciiZeros)} * kSmallPowersOf10[length - 8] +
                ValueOfEightDigits((tail ^ kAsciiZeros) << (8 * (16 - length)));
    }
    return value < kEightSymbolValues;
}

// Each pair's two symbol bytes as one number, the first byte lowest.
inline constexpr auto kPairWords = [] {
    std::array<std::uint16_t, kTwoSymbolValues> words{};
    for (std::size_t value = 0; value < words.size(); ++value) {
        const PairText& text = kPairTexts<SymbolBytes::SingleByte>[value];
        words[value] = static_cast<std::uint16_t>(static_cast<unsigned char>(text.bytes[0]) |
                                                  static_cast<unsigned char>(text.bytes[1]) << 8);
    }
    return words;
}();

// The code of `value` (below 50^8), a symbol a byte, as one word, the first symbol lowest: stored
// at once, where four stores of two bytes would stall the load of the word after them.
inline std::uint64_t CodeWord(std::uint64_t value) {
    const std::array<std::uint32_t, 4> pairs = SymbolPairIndices(value);
    return std::uint64_t{kPairWords[pairs[0]]} | std::uint64_t{kPairWords[pairs[1]]} << 16 |
           std::uint64_t{kPairWords[pairs[2]]} << 32 | std::uint64_t{kPairWords[pairs[3]]} << 48;
}

// Writes the code of `value` (below 50^8), two symbols at a time, and returns its end; may
// store up to 2 bytes past it.
template <SymbolBytes Form>
char* WriteCode(std::uint64_t value, char* out) {
    for (const std::uint32_t pair : SymbolPairIndices(value)) {
        std::memcpy(out, kPairTexts<Form>[pair].bytes, sizeof(PairText));
        out += Form == SymbolBytes::Utf8 ? kPairLengths[pair] : 2;
    }
    return out;
}

// Converts the number line of `length` bytes at `line` (kWindow bytes readable) and writes its
// code line at `out`; false when the line is not common (and then writes nothing).
template <SymbolBytes Form>
bool EncodeLine(const char* line, unsigned length, char*& out) {
    std::uint64_t value = 0;
    if (!CommonNumberValue(LoadLittleEndian(line), LoadLittleEndian(line + 8), length, value)) return false;
    out = WriteCode<Form>(value, out);
    *out++ = '\n';
    return true;
}

// The UTF-8 line's first `length` bytes with each wide symbol as its byte, into `symbols`
// (room for `length`); the count, or 0 when a byte outside ASCII is not part of a wide symbol.
inline unsigned NarrowWideSymbols(const char* line, unsigned length, char* symbols) {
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

// The value of the code of `length` bytes at `text` (kWindow bytes readable) when it is a
// common item: 1 to 8 symbols.
template <SymbolBytes Form>
bool CommonCodeValue(const char* text, unsigned length, std::uint64_t& value) {
    const char* symbols = text;
    char narrowed[kWindow];
    if constexpr (Form == SymbolBytes::Utf8) {
        const std::uint64_t head = LoadLittleEndian(text);
        const std::uint64_t tail = LoadLittleEndian(text + 8);
        const unsigned firstWide = FirstMarked(head & kHighBits);
        if ((firstWide < 8 ? firstWide : 8 + FirstMarked(tail & kHighBits)) < length) {
            length = NarrowWideSymbols(text, length, narrowed);
            symbols = narrowed;
        }
    }
    return length != 0 && length <= CodeLength && ShortCodeValue(std::string_view(symbols, length), value);
}

// As EncodeLine, for a code line.
template <SymbolBytes Form, typename Steps>
bool DecodeLine(const char* line, unsigned length, char*& out) {
    std::uint64_t value = 0;
    if (!CommonCodeValue<Form>(line, length, value)) return false;
    out = Steps::WriteDecimal(value, out);
    *out++ = '\n';
    return true;
}

inline constexpr std::size_t kChunk = 64;

// The wide symbols' bytes once narrowed, as the vector decoders read them: in UTF-8 their trail
// bytes, the lead bytes dropped.
template <SymbolBytes Form>
inline constexpr char kNarrowedWide[2] = {
    Form == SymbolBytes::Utf8 ? Utf8Trail(kWideSymbols[0].character) : kWideSymbols[0].byte,
    Form == SymbolBytes::Utf8 ? Utf8Trail(kWideSymbols[1].character) : kWideSymbols[1].byte};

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
        if (run.lines == maxLines || !ConvertOne<ConvertLine>(lines, line, out)) return false;
        run.consumed = line.next;
        ++run.lines;
        return true;
    });
    run.written = static_cast<std::size_t>(out - begin);
    return run;
}

// The vector kernels' loop: lines `GroupLines` at a time while `Group` takes them (from the
// lines at `text`, `left` bytes to the block's end: it sets `used` and writes their results, or
// returns false and writes nothing), and around a line it does not take, one line at a time by `One`.
template <auto Group, auto One, std::size_t GroupLines>
CommonLines ConvertGroupsAtATime(std::string_view lines, std::size_t maxLines, char* out) {
    CommonLines run;
    char* const begin = out;
    while (run.lines < maxLines) {
        const std::size_t left = lines.size() - run.consumed;
        std::size_t used = 0;
        if (run.lines + GroupLines <= maxLines && Group(lines.data() + run.consumed, left, used, out)) {
            run.consumed += used;
            run.lines += GroupLines;
            continue;
        }
        // One line: a common one and its CRLF fit in kWindow + 2 bytes.
        const auto* feed =
            static_cast<const char*>(std::memchr(lines.data() + run.consumed, '\n', std::min(left, kWindow + 2)));
        if (feed == nullptr) break;
        const auto end = static_cast<std::size_t>(feed - lines.data());
        const bool carriageReturn = end > run.consumed && lines[end - 1] == '\r';
        const std::size_t length = end - run.consumed - (carriageReturn ? 1 : 0);
        // (Through a copy: `out` itself, whose address no call takes, stays in a register.)
        char* lineOut = out;
        if (length > kWindow || !One(lines, LineSpan{run.consumed, static_cast<unsigned>(length), end + 1}, lineOut))
            break;
        out = lineOut;
        run.consumed = end + 1;
        ++run.lines;
    }
    run.written = static_cast<std::size_t>(out - begin);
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

}  // namespace base50_internal::detail
