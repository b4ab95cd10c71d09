// SPDX-License-Identifier: MIT
// The column entries of the kernels, written once: each slot's text narrowed into a window of
// kWindow bytes and converted by the common lines' item steps, no decimal text in between; and
// a kernel made whole of a Steps type's entries (KernelOfSteps). Internal to the library's kernels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kernels/line_steps.h"

namespace base50_internal::detail {

// Where a slot's text is longer than the window: no common item is.
inline constexpr unsigned kTooLong = kWindow + 1;

// A UTF-32 code unit as a symbol a byte: ASCII as itself, the wide symbols as their bytes.
inline char NarrowCodeUnit(char32_t unit) {
    if (unit < 0x80) return static_cast<char>(unit);
    for (const WideSymbol& symbol : kWideSymbols)
        if (unit == symbol.character) return symbol.byte;
    return kNeitherDigitNorSymbol;
}

// The first kWindow bytes of a slot's text as two words (zeros after the text, the first byte
// lowest), read with whole-word loads where the slot has the bytes, and its length in bytes, or
// kTooLong.
struct SlotWords {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    unsigned length = 0;
};

// The low `count` bytes of a word (count < 8).
inline std::uint64_t LowBytes(std::uint64_t word, std::size_t count) {
    return word & ((std::uint64_t{1} << (8 * count)) - 1);
}

inline std::uint64_t LoadShort(const char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t index = count; index-- > 0;) word = word << 8 | static_cast<unsigned char>(bytes[index]);
    return word;
}

// The length of the text in `words` (the slot's first kWindow characters as bytes, `width`
// characters long), the bytes after its first NUL cleared; `more` says the slot has a character
// other than NUL after those.
inline SlotWords EndAtFirstNul(SlotWords words, std::size_t width, bool more) {
    const unsigned inHead = FirstZeroByte(words.head);
    words.length = inHead < 8 ? inHead : 8 + FirstZeroByte(words.tail);
    if (words.length < 8) {
        words.head = LowBytes(words.head, words.length);
        words.tail = 0;
    } else if (words.length < kWindow) {
        words.tail = LowBytes(words.tail, words.length - 8);
    } else if (more) {
        words.length = kTooLong;
    }
    if (words.length > width) words.length = static_cast<unsigned>(width);
    return words;
}

inline SlotWords ByteSlotWords(const char* slot, std::size_t width) {
    SlotWords words;
    if (width >= kWindow) {
        words.head = LoadLittleEndian(slot);
        words.tail = LoadLittleEndian(slot + 8);
    } else if (width >= 8) {
        words.head = LoadLittleEndian(slot);
        // The slot's last eight bytes, those before its ninth byte shifted out.
        words.tail = width == 8 ? 0 : LoadLittleEndian(slot + width - 8) >> (8 * (16 - width));
    } else {
        words.head = LoadShort(slot, width);
    }
    return EndAtFirstNul(words, width, width > kWindow && slot[kWindow] != '\0');
}

// As ByteSlotWords for a slot of UTF-32 code units (`width` in bytes), narrowed a unit a byte
// (a NUL to a zero byte, every other unit to one that is not), with no branch on the text.
inline SlotWords Utf32SlotWords(const char* slot, std::size_t width) {
    const std::size_t units = width / sizeof(char32_t);
    const std::size_t read = std::min<std::size_t>(units, kWindow);
    std::uint64_t narrowed[2] = {0, 0};
    for (std::size_t index = 0; index < read; ++index) {
        const char32_t unit = Utf32UnitAt(slot, index);
        const auto byte = static_cast<unsigned char>(unit < 0x80 ? static_cast<char>(unit) : NarrowCodeUnit(unit));
        narrowed[index / 8] |= std::uint64_t{byte} << (8 * (index % 8));
    }
    const char32_t next = units > kWindow ? Utf32UnitAt(slot, kWindow) : 0;
    return EndAtFirstNul({narrowed[0], narrowed[1], 0}, units, next != 0);
}

// A kernel's Steps may narrow UTF-32 slots its own way (Steps::Utf32SlotWords).
template <SlotForm Form, typename Steps>
SlotWords SlotText(const char* slot, std::size_t width) {
    if constexpr (Form == SlotForm::Utf32 && requires { Steps::Utf32SlotWords(slot, width); }) {
        return Steps::Utf32SlotWords(slot, width);
    } else if constexpr (Form == SlotForm::Utf32) {
        return Utf32SlotWords(slot, width);
    } else {
        return ByteSlotWords(slot, width);
    }
}

// The symbol bytes a slot form's narrowed text has.
template <SlotForm Form>
inline constexpr SymbolBytes kNarrowedBytes = Form == SlotForm::Utf8 ? SymbolBytes::Utf8 : SymbolBytes::SingleByte;

template <SlotForm Form, typename Steps>
std::size_t EncodeSlotsIn(const char* slots, std::size_t width, std::size_t count, char* codes) {
    std::size_t index = 0;
    for (; index < count; ++index) {
        std::uint64_t value = 0;
        const SlotWords text = SlotText<Form, Steps>(slots + index * width, width);
        if (text.length > kMostRangeDigits || !CommonNumberValue(text.head, text.tail, text.length, value)) break;
        StoreLittleEndian(CodeWord(value), codes + index * CodeLength);
    }
    return index;
}

template <SlotForm Form, typename Steps>
std::size_t DecodeSlotsIn(const char* slots, std::size_t width, std::size_t count, std::uint64_t* values) {
    std::size_t index = 0;
    for (; index < count; ++index) {
        const SlotWords text = SlotText<Form, Steps>(slots + index * width, width);
        if (text.length > kWindow) break;
        char window[kWindow];
        StoreLittleEndian(text.head, window);
        StoreLittleEndian(text.tail, window + 8);
        if (!CommonCodeValue<kNarrowedBytes<Form>>(window, text.length, values[index])) break;
    }
    return index;
}

template <typename Steps>
std::size_t EncodeSlotsWith(const char* slots, std::size_t width, std::size_t count, SlotForm form, char* codes) {
    switch (form) {
    case SlotForm::Utf32: return EncodeSlotsIn<SlotForm::Utf32, Steps>(slots, width, count, codes);
    case SlotForm::Utf8: return EncodeSlotsIn<SlotForm::Utf8, Steps>(slots, width, count, codes);
    default: return EncodeSlotsIn<SlotForm::SingleByte, Steps>(slots, width, count, codes);
    }
}

template <typename Steps>
std::size_t DecodeSlotsWith(const char* slots, std::size_t width, std::size_t count, SlotForm form,
                            std::uint64_t* values) {
    switch (form) {
    case SlotForm::Utf32: return DecodeSlotsIn<SlotForm::Utf32, Steps>(slots, width, count, values);
    case SlotForm::Utf8: return DecodeSlotsIn<SlotForm::Utf8, Steps>(slots, width, count, values);
    default: return DecodeSlotsIn<SlotForm::SingleByte, Steps>(slots, width, count, values);
    }
}

template <typename Steps>
std::size_t EncodeValuesWith(const std::uint64_t* values, std::size_t count, char* codes) {
    std::size_t index = 0;
    for (; index < count && values[index] < kEightSymbolValues; ++index)
        StoreLittleEndian(CodeWord(values[index]), codes + index * CodeLength);
    return index;
}

// The kernel whose every entry is the shared one over `Steps`.
template <typename Steps>
constexpr ConversionKernel KernelOfSteps(std::string_view name, bool (*supported)()) {
    return {name,
            supported,
            EncodeWith<Steps>,
            DecodeWith<Steps>,
            EncodeSlotsWith<Steps>,
            DecodeSlotsWith<Steps>,
            EncodeValuesWith<Steps>};
}

}  // namespace base50_internal::detail
