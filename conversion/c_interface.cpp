// SPDX-License-Identifier: MIT
// The C interface: each function reads its text in its encoding, converts it by the C++
// library's rules and writes the result in that encoding. Nothing here throws.
#include <algorithm>
#include <base50/base50.h>
#include <cstring>

#include "batch.hpp"
#include "conversion.hpp"
#include "kernels/kernels.h"
#include "swar.h"
#include "text_encoding.hpp"

namespace {

using namespace base50;

static_assert(static_cast<int>(Status::TooBig) == BASE50_TOO_BIG &&
              static_cast<int>(Status::InvalidOperation) == BASE50_INVALID_OPERATION);
static_assert(kMessageRoom == BASE50_MESSAGE_ROOM && kResultRoom + 1 == BASE50_NUMBER_ROOM);

// UTF-8 text is read as single-byte text this many bytes at a time.
constexpr std::size_t kPieceBytes = 256;

TextEncoding EncodingOf(base50_encoding encoding) {
    return encoding == BASE50_WINDOWS_1252 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
}

base50_result AsC(Result result) { return {static_cast<base50_status>(result.status), result.length}; }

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
    char converted[2 * kResultRoom];
    return Deliver(ConvertText(way, rules, std::string_view(text, length), encoding, converted), converted, encoding,
                   out);
}

// Exact rules' value of a text in either encoding.
base50_result ExactValue(Direction way, std::string_view text, base50_encoding encoding, std::uint64_t* value) {
    const auto read = way == Direction::Encode ? ReadExactNumber : ReadExactCode;
    if (encoding == BASE50_WINDOWS_1252) return {static_cast<base50_status>(read(text, *value)), 0};
    char bytes[kPieceBytes];
    if (text.size() <= kPieceBytes)
        return {static_cast<base50_status>(read(std::string_view(bytes, Utf8ToSingleByteTo(text, bytes)), *value)), 0};
    PieceReader reader(way, RuleSet::Exact);
    ReadUtf8InPieces(text, reader);
    return {static_cast<base50_status>(reader.ExactValue(*value)), 0};
}

// The text of a slot: its bytes up to the first NUL. A code's slot of eight bytes is read as one
// word: a zero byte is one whose value less one borrows into its high bit.
std::string_view Slot(const char* texts, std::size_t width, std::size_t index) {
    const char* const slot = texts + index * width;
    if (width == std::size_t{CodeLength}) {
        const std::uint64_t word = LoadLittleEndian(slot);
        const std::uint64_t zeros = (word - detail::kLowBits) & ~word & detail::kHighBits;
        return std::string_view(slot, detail::FirstMarked(zeros));
    }
    const void* const nul = std::memchr(slot, '\0', width);
    return std::string_view(slot,
                            nul == nullptr ? width : static_cast<std::size_t>(static_cast<const char*>(nul) - slot));
}

// Runs `convert` (index -> status) over every item: up to the first refusal without `refused`,
// else over all, marking each refusal.
template <typename ConvertItem>
base50_array_result ForEachItem(std::size_t count, unsigned char* refused, ConvertItem convert) {
    base50_array_result first{BASE50_OK, count};
    for (std::size_t index = 0; index < count; ++index) {
        const Status status = convert(index);
        if (refused != nullptr) refused[index] = status != Status::Ok;
        if (status == Status::Ok || first.status != BASE50_OK) continue;
        first = {static_cast<base50_status>(status), index};
        if (refused == nullptr) break;
    }
    return first;
}

}  // namespace

extern "C" {

const char* base50_version(void) { return BASE50_VERSION; }

// The kernels' names are string literals, so each ends in a NUL.
const char* base50_kernel(void) { return detail::ChosenLineKernel().name.data(); }

const char* base50_status_name(base50_status status) { return StatusName(static_cast<Status>(status)).data(); }

size_t base50_message(base50_status status, const char* item, size_t length, base50_encoding encoding, char* out,
                      size_t room) {
    char message[kMessageRoom];
    const std::size_t size =
        MessageTo(static_cast<Status>(status), std::string_view(item, length), EncodingOf(encoding), message);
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
    char converted[2 * CodeLength];
    const Status status = EncodeValue(value, converted);
    return Deliver({status, status == Status::Ok ? std::size_t{CodeLength} : 0}, converted, encoding, code);
}

base50_result base50_decode_value(const char* code, size_t length, base50_encoding encoding, uint64_t* value) {
    return ExactValue(Direction::Decode, std::string_view(code, length), encoding, value);
}

base50_result base50_parse_number(const char* number, size_t length, base50_encoding encoding, uint64_t* value) {
    return ExactValue(Direction::Encode, std::string_view(number, length), encoding, value);
}

base50_array_result base50_encode_values(const uint64_t* values, size_t count, char* codes, unsigned char* refused) {
    return ForEachItem(count, refused, [&](std::size_t index) {
        char* const code = codes + index * CodeLength;
        const Status status = EncodeValue(values[index], code);
        if (status != Status::Ok) std::memset(code, 0, CodeLength);
        return status;
    });
}

base50_array_result base50_encode_texts(const char* numbers, size_t width, size_t count, base50_encoding encoding,
                                        char* codes, unsigned char* refused) {
    return ForEachItem(count, refused, [&](std::size_t index) {
        std::uint64_t value = 0;
        char* const code = codes + index * CodeLength;
        Status status =
            static_cast<Status>(ExactValue(Direction::Encode, Slot(numbers, width, index), encoding, &value).status);
        if (status == Status::Ok) status = EncodeValue(value, code);
        if (status != Status::Ok) std::memset(code, 0, CodeLength);
        return status;
    });
}

base50_array_result base50_decode_texts(const char* codes, size_t width, size_t count, base50_encoding encoding,
                                        uint64_t* values, unsigned char* refused) {
    return ForEachItem(count, refused, [&](std::size_t index) {
        values[index] = 0;
        return static_cast<Status>(
            ExactValue(Direction::Decode, Slot(codes, width, index), encoding, &values[index]).status);
    });
}

}  // extern "C"
