// SPDX-License-Identifier: MIT
// The C interface: each function reads its text in its encoding, converts it by the C++
// library's rules and writes the result in that encoding. Nothing here throws.
#include <algorithm>
#include <base50/base50.h>
#include <base50/version.h>
#include <cstring>

#include "batch.hpp"
#include "conversion.hpp"
#include "kernels/kernels.h"
#include "kernels/slot_steps.h"
#include "swar.h"
#include "text_encoding.hpp"

namespace {

using namespace base50_internal;

static_assert(kMessageRoom == BASE50_MESSAGE_ROOM);

// UTF-8 text is read as single-byte text this many bytes at a time.
constexpr std::size_t kPieceBytes = 256;

TextEncoding EncodingOf(base50_encoding encoding) {
    return encoding == BASE50_WINDOWS_1252 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
}

// One item's functions take UTF-8 or Windows-1252 text; UTF-32 is for the array forms' slots.
constexpr base50_result kNotForOneItem{BASE50_INVALID_OPERATION, 0};

base50_result AsC(Result result) { return {result.status, result.length}; }

// Feeds UTF-8 text to the reader as single-byte text, a piece at a time; no piece ends inside a
// wide symbol.
void ReadUtf8InPieces(std::string_view text, PieceReader& reader) {
    char bytes[kPieceBytes];
    while (!text.empty()) {
        std::size_t size = std::min(text.size(), kPieceBytes);
        if (size < text.size() && IsUtf8LeadOfSymbol(text[size - 1])) --size;
        reader.Read(std::string_view(bytes, Utf8ToSingleByteTo(text.substr(0, size), bytes)));
        text.remove_prefix(size);
    }
}

// Convert on text in either encoding, without allocating: UTF-8 longer than a piece is read
// in pieces, none of which ends inside a wide symbol.
Result ConvertText(Direction way, RuleSet rules, std::string_view text, base50_encoding encoding, char* out) {
    if (encoding == BASE50_WINDOWS_1252) return Convert(way, rules, text, out);
    char bytes[kPieceBytes];
    if (text.size() <= kPieceBytes)
        return Convert(way, rules, std::string_view(bytes, Utf8ToSingleByteTo(text, bytes)), out);
    PieceReader reader(way, rules);
    ReadUtf8InPieces(text, reader);
    return reader.Finish(out);
}

// A result of ConvertText copied to the caller's buffer in the encoding, ending in a NUL.
base50_result Deliver(Result result, char* converted, base50_encoding encoding, char* out) {
    if (!result.ok()) return AsC(result);
    if (encoding == BASE50_UTF8) result.length = SymbolsToUtf8InPlace(converted, result.length);
    std::memcpy(out, converted, result.length);
    out[result.length] = '\0';
    return AsC(result);
}

base50_result Converted(Direction way, RuleSet rules, const char* text, std::size_t length, base50_encoding encoding,
                        char* out) {
    if (encoding == BASE50_UTF32) return kNotForOneItem;
    char converted[2 * kNumberRoom];
    return Deliver(ConvertText(way, rules, std::string_view(text, length), encoding, converted), converted, encoding,
                   out);
}

// Exact rules' value of a text in either encoding.
base50_result ExactValue(Direction way, std::string_view text, base50_encoding encoding, std::uint64_t* value) {
    if (encoding == BASE50_UTF32) return kNotForOneItem;
    const auto read = way == Direction::Encode ? ReadExactNumber : ReadExactCode;
    if (encoding == BASE50_WINDOWS_1252) return {read(text, *value), 0};
    char bytes[kPieceBytes];
    if (text.size() <= kPieceBytes) return {read(std::string_view(bytes, Utf8ToSingleByteTo(text, bytes)), *value), 0};
    PieceReader reader(way, RuleSet::Exact);
    ReadUtf8InPieces(text, reader);
    return {reader.ExactValue(*value), 0};
}

// The text of a slot: its bytes up to the first NUL. A code's slot of eight bytes is read as one
// word.
std::string_view Slot(const char* texts, std::size_t width, std::size_t index) {
    const char* const slot = texts + index * width;
    if (width == std::size_t{CodeLength}) {
        return std::string_view(slot, detail::FirstZeroByte(LoadLittleEndian(slot)));
    }
    const void* const nul = std::memchr(slot, '\0', width);
    return std::string_view(slot,
                            nul == nullptr ? width : static_cast<std::size_t>(static_cast<const char*>(nul) - slot));
}

// Exact rules' value of a UTF-32 slot: its code units up to the first NUL, each narrowed to a
// symbol a byte (a character that is no symbol, digit or blank to a byte that is none either),
// read a piece at a time.
base50_status Utf32SlotValue(Direction way, const char* slot, std::size_t width, std::uint64_t& value) {
    PieceReader reader(way, RuleSet::Exact);
    const std::size_t units = width / sizeof(char32_t);
    char bytes[kPieceBytes];
    std::size_t size = 0;
    for (std::size_t index = 0; index < units; ++index) {
        const char32_t unit = Utf32UnitAt(slot, index);
        if (unit == 0) break;
        if (size == kPieceBytes) {
            reader.Read(std::string_view(bytes, size));
            size = 0;
        }
        bytes[size++] = detail::NarrowCodeUnit(unit);
    }
    reader.Read(std::string_view(bytes, size));
    return reader.ExactValue(value);
}

// Exact rules' value of slot `index` of a column.
base50_status SlotValue(Direction way, const char* texts, std::size_t width, std::size_t index,
                        base50_encoding encoding, std::uint64_t& value) {
    if (encoding == BASE50_UTF32) return Utf32SlotValue(way, texts + index * width, width, value);
    return ExactValue(way, Slot(texts, width, index), encoding, &value).status;
}

detail::SlotForm SlotFormOf(base50_encoding encoding) {
    if (encoding == BASE50_UTF32) return detail::SlotForm::Utf32;
    return encoding == BASE50_WINDOWS_1252 ? detail::SlotForm::SingleByte : detail::SlotForm::Utf8;
}

// Converts the items of a column: `run(first, items)` converts the items from `first` on while
// they are common, a kernel's way, and returns how many; `alone(index)` converts the item it
// stopped at and returns its status. Up to the first refusal without `refused`, else over
// all, marking each refusal.
template <typename Run, typename Alone>
base50_array_result ConvertColumn(std::size_t count, unsigned char* refused, Run run, Alone alone) {
    base50_array_result first{BASE50_OK, count};
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t converted = run(index, count - index);
        if (refused != nullptr) std::memset(refused + index, 0, converted);
        index += converted;
        if (index == count) break;
        const base50_status status = alone(index);
        if (refused != nullptr) refused[index] = status != BASE50_OK;
        if (status == BASE50_OK || first.status != BASE50_OK) continue;
        first = {status, index};
        if (refused == nullptr) break;
    }
    return first;
}

// One item of a column into its code's slot, the value read with `status`: a refused item's
// slot is zeroed, as the array forms promise.
base50_status EncodeItemTo(base50_status status, std::uint64_t value, char* code) {
    if (status == BASE50_OK) status = EncodeValueTo(value, code);
    if (status != BASE50_OK) std::memset(code, 0, CodeLength);
    return status;
}

}  // namespace

extern "C" {

const char* base50_version(void) { return BASE50_VERSION_STRING; }

// The kernels' names are string literals, so each ends in a NUL.
const char* base50_kernel(void) { return detail::ChosenKernel().name.data(); }

const char* base50_status_name(base50_status status) { return StatusNameOf(status).data(); }

size_t base50_message(base50_status status, const char* item, size_t length, base50_encoding encoding, char* out,
                      size_t room) {
    // A UTF-32 item is quoted from its UTF-8 form: as many units as the quote shows, and one more.
    constexpr std::size_t kQuotedUnits = kMessageRoom;
    char utf8[4 * kQuotedUnits];
    if (encoding == BASE50_UTF32) {
        length = Utf32ToUtf8(item, std::min(length, kQuotedUnits * sizeof(char32_t)), utf8);
        item = utf8;
        encoding = BASE50_UTF8;
    }
    char message[kMessageRoom];
    const std::size_t size = MessageTo(status, std::string_view(item, length), EncodingOf(encoding), message);
    if (room > 0) {
        const std::size_t copied = std::min(size, room - 1);
        std::memcpy(out, message, copied);
        out[copied] = '\0';
    }
    return size;
}

base50_result base50_encode(const char* number, size_t length, base50_encoding encoding, char* code) {
    return Converted(Direction::Encode, RuleSet::Exact, number, length, encoding, code);
}

base50_result base50_decode(const char* code, size_t length, base50_encoding encoding, char* number) {
    return Converted(Direction::Decode, RuleSet::Exact, code, length, encoding, number);
}

base50_result base50_encode_number_text(const char* text, size_t length, base50_encoding encoding, char* code) {
    return Converted(Direction::Encode, RuleSet::Total, text, length, encoding, code);
}

base50_result base50_decode_code_text(const char* text, size_t length, base50_encoding encoding, char* number) {
    return Converted(Direction::Decode, RuleSet::Total, text, length, encoding, number);
}

base50_result base50_encode_value(uint64_t value, base50_encoding encoding, char* code) {
    if (encoding == BASE50_UTF32) return kNotForOneItem;
    char converted[2 * CodeLength];
    const base50_status status = EncodeValueTo(value, converted);
    return Deliver({status, status == BASE50_OK ? std::size_t{CodeLength} : 0}, converted, encoding, code);
}

base50_result base50_decode_value(const char* code, size_t length, base50_encoding encoding, uint64_t* value) {
    return ExactValue(Direction::Decode, std::string_view(code, length), encoding, value);
}

base50_result base50_parse_number(const char* number, size_t length, base50_encoding encoding, uint64_t* value) {
    return ExactValue(Direction::Encode, std::string_view(number, length), encoding, value);
}

base50_array_result base50_encode_values(const uint64_t* values, size_t count, char* codes, unsigned char* refused) {
    const detail::ConversionKernel& kernel = detail::ChosenKernel();
    return ConvertColumn(
        count, refused,
        [&](std::size_t first, std::size_t items) {
            return kernel.encodeValues(values + first, items, codes + first * CodeLength);
        },
        [&](std::size_t index) { return EncodeItemTo(BASE50_OK, values[index], codes + index * CodeLength); });
}

base50_array_result base50_encode_texts(const char* numbers, size_t width, size_t count, base50_encoding encoding,
                                        char* codes, unsigned char* refused) {
    const detail::ConversionKernel& kernel = detail::ChosenKernel();
    return ConvertColumn(
        count, refused,
        [&](std::size_t first, std::size_t items) {
            return kernel.encodeSlots(numbers + first * width, width, items, SlotFormOf(encoding),
                                      codes + first * CodeLength);
        },
        [&](std::size_t index) {
            std::uint64_t value = 0;
            const base50_status read = SlotValue(Direction::Encode, numbers, width, index, encoding, value);
            return EncodeItemTo(read, value, codes + index * CodeLength);
        });
}

base50_array_result base50_decode_texts(const char* codes, size_t width, size_t count, base50_encoding encoding,
                                        uint64_t* values, unsigned char* refused) {
    const detail::ConversionKernel& kernel = detail::ChosenKernel();
    return ConvertColumn(
        count, refused,
        [&](std::size_t first, std::size_t items) {
            return kernel.decodeSlots(codes + first * width, width, items, SlotFormOf(encoding), values + first);
        },
        [&](std::size_t index) {
            values[index] = 0;
            return SlotValue(Direction::Decode, codes, width, index, encoding, values[index]);
        });
}

}  // extern "C"
