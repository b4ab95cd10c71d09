// SPDX-License-Identifier: MIT
// The column entries of the kernels, written once: each slot's text narrowed into a window of
// kWindow bytes and converted by the common lines' item steps, no decimal text in between.
// Internal to the conversion library's kernels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kernels/line_steps.h"

namespace base50::detail {

// A byte no symbol, digit or blank is (in either encoding): what a character that is none of
// them narrows to, so that its item is left to the general rules.
inline constexpr char kForeignByte = '\x80';

// Where a slot's text is longer than the window: no common item is.
inline constexpr unsigned kTooLong = kWindow + 1;

// A UTF-32 code unit as a symbol a byte: ASCII as itself, the wide symbols as their bytes.
inline char NarrowCodeUnit(char32_t unit) {
    if (unit < 0x80) return static_cast<char>(unit);
    for (const WideSymbol& symbol : kWideSymbols)
        if (unit == symbol.character) return symbol.byte;
    return kForeignByte;
}

// The first kWindow bytes of a slot's text into `window` (zeros after the text); returns the
// text's length in bytes, or kTooLong.
inline unsigned ByteSlotText(const char* slot, std::size_t width, char* window) {
    if (width >= kWindow) {
        std::memcpy(window, slot, kWindow);
    } else {
        std::memset(window, 0, kWindow);
        std::memcpy(window, slot, width);
    }
    const std::uint64_t head = LoadLittleEndian(window);
    const std::uint64_t tail = LoadLittleEndian(window + 8);
    const unsigned inHead = FirstMarked((head - kLowBits) & ~head & kHighBits);
    const unsigned length = inHead < 8 ? inHead : 8 + FirstMarked((tail - kLowBits) & ~tail & kHighBits);
    if (length < kWindow) return length;
    return width > kWindow && slot[kWindow] != '\0' ? kTooLong : kWindow;
}

// As ByteSlotText for a slot of UTF-32 code units (`width` in bytes), narrowed a unit a byte.
inline unsigned Utf32SlotText(const char* slot, std::size_t width, char* window) {
    const std::size_t units = width / sizeof(char32_t);
    const std::size_t read = std::min<std::size_t>(units, kWindow);
    std::memset(window, 0, kWindow);
    for (std::size_t index = 0; index < read; ++index) {
        char32_t unit = 0;
        std::memcpy(&unit, slot + index * sizeof unit, sizeof unit);
        if (unit == 0) return static_cast<unsigned>(index);
        window[index] = NarrowCodeUnit(unit);
    }
    if (read < kWindow) return static_cast<unsigned>(read);
    char32_t next = 0;
    if (units > kWindow) std::memcpy(&next, slot + kWindow * sizeof next, sizeof next);
    return next != 0 ? kTooLong : kWindow;
}

template <SlotForm Form>
unsigned SlotText(const char* slot, std::size_t width, char* window) {
    if constexpr (Form == SlotForm::Utf32) {
        return Utf32SlotText(slot, width, window);
    } else {
        return ByteSlotText(slot, width, window);
    }
}

// The symbol bytes a slot form's narrowed text has.
template <SlotForm Form>
inline constexpr SymbolBytes kNarrowedBytes = Form == SlotForm::Utf8 ? SymbolBytes::Utf8 : SymbolBytes::SingleByte;

template <SlotForm Form>
std::size_t EncodeSlotsIn(const char* slots, std::size_t width, std::size_t count, char* codes) {
    std::size_t index = 0;
    for (; index < count; ++index) {
        char window[kWindow];
        char code[CodeLength + 2];  // room for WriteCode's last store
        std::uint64_t value = 0;
        const unsigned length = SlotText<Form>(slots + index * width, width, window);
        if (length > kMostRangeDigits || !CommonNumberValue(window, length, value)) break;
        WriteCode<SymbolBytes::SingleByte>(value, code);
        std::memcpy(codes + index * CodeLength, code, CodeLength);
    }
    return index;
}

template <SlotForm Form>
std::size_t DecodeSlotsIn(const char* slots, std::size_t width, std::size_t count, std::uint64_t* values) {
    std::size_t index = 0;
    for (; index < count; ++index) {
        char window[kWindow];
        const unsigned length = SlotText<Form>(slots + index * width, width, window);
        if (length > kWindow || !CommonCodeValue<kNarrowedBytes<Form>>(window, length, values[index])) break;
    }
    return index;
}

template <typename Steps>
std::size_t EncodeSlotsWith(const char* slots, std::size_t width, std::size_t count, SlotForm form, char* codes) {
    switch (form) {
    case SlotForm::Utf32: return EncodeSlotsIn<SlotForm::Utf32>(slots, width, count, codes);
    case SlotForm::Utf8: return EncodeSlotsIn<SlotForm::Utf8>(slots, width, count, codes);
    default: return EncodeSlotsIn<SlotForm::SingleByte>(slots, width, count, codes);
    }
}

template <typename Steps>
std::size_t DecodeSlotsWith(const char* slots, std::size_t width, std::size_t count, SlotForm form,
                            std::uint64_t* values) {
    switch (form) {
    case SlotForm::Utf32: return DecodeSlotsIn<SlotForm::Utf32>(slots, width, count, values);
    case SlotForm::Utf8: return DecodeSlotsIn<SlotForm::Utf8>(slots, width, count, values);
    default: return DecodeSlotsIn<SlotForm::SingleByte>(slots, width, count, values);
    }
}

template <typename Steps>
std::size_t EncodeValuesWith(const std::uint64_t* values, std::size_t count, char* codes) {
    std::size_t index = 0;
    for (; index < count && values[index] < kEightSymbolValues; ++index) {
        char code[CodeLength + 2];  // room for WriteCode's last store
        WriteCode<SymbolBytes::SingleByte>(values[index], code);
        std::memcpy(codes + index * CodeLength, code, CodeLength);
    }
    return index;
}

}  // namespace base50::detail
