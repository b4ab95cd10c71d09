// SPDX-License-Identifier: MIT
// Fuzzes every function of base50.h against each other: the exact rules agree with the total
// rules wherever they accept; UTF-8 and Windows-1252 give the same results for the same
// characters; the array forms give what the scalar forms give item by item; nothing is written
// past the room given; every message is valid UTF-8 (in UTF-8) and quotes at most 40 characters.
// The first two bytes choose the array forms' slot width and whether they mark refusals.
#include <algorithm>
#include <base50/base50.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "properties.h"
#include "text_encoding.hpp"

namespace {

constexpr char kGuard = '\xEE';
constexpr std::size_t kGuardBytes = 16;
constexpr base50_encoding kEncodings[] = {BASE50_UTF8, BASE50_WINDOWS_1252};

// A buffer of `room` bytes followed by guard bytes that no function may touch.
struct Guarded {
    explicit Guarded(std::size_t room) : room_(room), bytes(room + kGuardBytes, kGuard) {}
    char* data() { return bytes.data(); }
    bool Intact() const {
        for (std::size_t at = room_; at < bytes.size(); ++at)
            if (bytes[at] != kGuard) return false;
        return true;
    }
    std::size_t room_;
    std::vector<char> bytes;
};

// The characters of Windows-1252 bytes 0x80..0x9F; the rest are their own code points.
constexpr char16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Windows-1252 text as the same characters in UTF-8.
std::string Utf8Of(std::string_view windows1252) {
    std::string out;
    for (const char byte : windows1252) {
        const auto value = static_cast<unsigned char>(byte);
        const char32_t character = value >= 0x80 && value < 0xA0 ? kHighControls[value - 0x80] : value;
        if (character < 0x80) {
            out += static_cast<char>(character);
        } else if (character < 0x800) {
            out += static_cast<char>(0xC0 | (character >> 6));
            out += static_cast<char>(0x80 | (character & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (character >> 12));
            out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
    return out;
}

// Whether Text is well-formed UTF-8, and how many characters it has. Decoded here by value, not
// by the library's byte ranges, so that the two judge each other: each sequence must give a
// scalar value (no surrogate, none past U+10FFFF) that needs exactly its length.
bool IsUtf8(std::string_view text, std::size_t& characters) {
    characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int trailing = lead < 0x80             ? 0
                             : (lead & 0xE0) == 0xC0 ? 1
                             : (lead & 0xF0) == 0xE0 ? 2
                             : (lead & 0xF8) == 0xF0 ? 3
                                                     : -1;
        if (trailing < 0 || text.size() - at <= static_cast<std::size_t>(trailing)) return false;
        char32_t value = trailing == 0 ? char32_t{lead} : static_cast<char32_t>(lead & (0x3F >> trailing));
        for (int index = 1; index <= trailing; ++index) {
            const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(index)]);
            if ((byte & 0xC0) != 0x80) return false;
            value = (value << 6) | (byte & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[trailing] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        at += static_cast<std::size_t>(trailing) + 1;
    }
    return true;
}

struct Converted {
    base50_status status;
    std::string text;
};

// One scalar conversion into a guarded buffer of its documented room.
template <typename Convert>
Converted Into(std::size_t room, std::string_view input, Convert convert) {
    Guarded out(room);
    const base50_result result = convert(out.data());
    Require(out.Intact(), "nothing is written past the room", input);
    Require(result.status != BASE50_OK || (result.length < room && out.data()[result.length] == '\0'),
            "a result ends in a NUL within its room", input);
    Require(result.status == BASE50_OK || result.length == 0, "a refusal writes no length", input);
    return {result.status, std::string(out.data(), result.status == BASE50_OK ? result.length : 0)};
}

Converted Encode(std::string_view text, base50_encoding encoding, bool exact) {
    return Into(BASE50_CODE_ROOM, text, [&](char* out) {
        return exact ? base50_encode(text.data(), text.size(), encoding, out)
                     : base50_encode_number_text(text.data(), text.size(), encoding, out);
    });
}

Converted Decode(std::string_view text, base50_encoding encoding, bool exact) {
    return Into(BASE50_NUMBER_ROOM, text, [&](char* out) {
        return exact ? base50_decode(text.data(), text.size(), encoding, out)
                     : base50_decode_code_text(text.data(), text.size(), encoding, out);
    });
}

// A code in UTF-8 as the array forms write it, a symbol a byte.
std::string SingleByteCode(const std::string& code, base50_encoding encoding) {
    if (encoding == BASE50_WINDOWS_1252) return code;
    std::string out(code.size(), '\0');
    out.resize(base50_internal::Utf8ToSingleByteTo(code, out.data()));
    return out;
}

// Text without the blanks the exact rules allow around an item.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The exact rules agree with the total rules (on the item without its blanks) where they
// accept, and with the value forms.
void CheckRules(std::string_view text, base50_encoding encoding) {
    const Converted exactCode = Encode(text, encoding, true), totalCode = Encode(Trimmed(text), encoding, false);
    Require(
        exactCode.status == BASE50_OK || exactCode.status == BASE50_NOT_A_NUMBER || exactCode.status == BASE50_TOO_BIG,
        "the exact encoder refuses only a non-number or a big one", text);
    Require(totalCode.status == BASE50_OK || totalCode.status == BASE50_OVERFLOW, "the total encoder only overflows",
            text);
    std::uint64_t value = ~std::uint64_t{0};
    const base50_result parsed = base50_parse_number(text.data(), text.size(), encoding, &value);
    Require(parsed.status == exactCode.status, "parse_number refuses as encode does", text);
    if (exactCode.status == BASE50_OK) {
        Require(totalCode.status == BASE50_OK && totalCode.text == exactCode.text, "exact and total codes agree", text);
        const Converted fromValue =
            Into(BASE50_CODE_ROOM, text, [&](char* out) { return base50_encode_value(value, encoding, out); });
        Require(fromValue.status == BASE50_OK && fromValue.text == exactCode.text, "encode_value agrees", text);
    } else {
        Require(value == ~std::uint64_t{0}, "a refused parse leaves the value", text);
    }

    const Converted exactNumber = Decode(text, encoding, true), totalNumber = Decode(Trimmed(text), encoding, false);
    Require(exactNumber.status == BASE50_OK || exactNumber.status == BASE50_NOT_A_CODE ||
                exactNumber.status == BASE50_TOO_BIG,
            "the exact decoder refuses only a non-code or a big one", text);
    Require(totalNumber.status == BASE50_OK || totalNumber.status == BASE50_OVERFLOW,
            "the total decoder only overflows", text);
    value = ~std::uint64_t{0};
    const base50_result decoded = base50_decode_value(text.data(), text.size(), encoding, &value);
    Require(decoded.status == exactNumber.status, "decode_value refuses as decode does", text);
    if (exactNumber.status == BASE50_OK) {
        Require(totalNumber.status == BASE50_OK && totalNumber.text == exactNumber.text,
                "exact and total numbers agree", text);
        Require(std::to_string(value) == exactNumber.text, "decode_value gives decode's number", text);
    }
}

// Windows-1252 bytes and the same characters in UTF-8 give the same results.
void CheckEncodingsAgree(std::string_view windows1252) {
    const std::string utf8 = Utf8Of(windows1252);
    for (const bool exact : {true, false}) {
        const Converted code1252 = Encode(windows1252, BASE50_WINDOWS_1252, exact);
        const Converted code8 = Encode(utf8, BASE50_UTF8, exact);
        Require(code1252.status == code8.status && Utf8Of(code1252.text) == code8.text,
                "UTF-8 and Windows-1252 encode alike", windows1252);
        const Converted number1252 = Decode(windows1252, BASE50_WINDOWS_1252, exact);
        const Converted number8 = Decode(utf8, BASE50_UTF8, exact);
        Require(number1252.status == number8.status && number1252.text == number8.text,
                "UTF-8 and Windows-1252 decode alike", windows1252);
    }
}

// Every room from 0 up writes a prefix of the whole message and its NUL, and nothing past it.
void CheckMessages(std::string_view item, base50_encoding encoding) {
    for (int status = 0; status <= 6; ++status) {
        const auto outcome = static_cast<base50_status>(status);
        Require(base50_status_name(outcome) != nullptr, "every status has a name", item);
        Guarded whole(BASE50_MESSAGE_ROOM);
        const std::size_t length =
            base50_message(outcome, item.data(), item.size(), encoding, whole.data(), BASE50_MESSAGE_ROOM);
        Require(whole.Intact() && length < BASE50_MESSAGE_ROOM && whole.data()[length] == '\0',
                "a message fits its room", item);
        const std::string_view message(whole.data(), length);
        std::size_t characters = 0;
        if (encoding == BASE50_UTF8) Require(IsUtf8(message, characters), "a message is UTF-8", item);
        const std::size_t open = message.find('\''), close = message.rfind('\'');
        if (encoding == BASE50_UTF8 && open != close) {
            IsUtf8(message.substr(open + 1, close - open - 1), characters);
            Require(characters <= base50_internal::kQuotedCharacters, "a message quotes at most 40 characters", item);
        }
        for (std::size_t room = 0; room <= length + 1; ++room) {
            Guarded out(room);
            Require(base50_message(outcome, item.data(), item.size(), encoding, out.data(), room) == length,
                    "a message's length is the same for every room", item);
            Require(out.Intact(), "a message is written within its room", item);
            if (room == 0) continue;
            const std::size_t written = std::min(length, room - 1);
            Require(out.data()[written] == '\0' && message.substr(0, written) == std::string_view(out.data(), written),
                    "a short room holds the message's start", item);
        }
    }
}

// The slot's item: up to its first NUL or its end.
std::string_view SlotItem(std::string_view slots, std::size_t width, std::size_t index) {
    const std::string_view slot = slots.substr(index * width, width);
    return slot.substr(0, std::min(slot.find('\0'), slot.size()));
}

// An array conversion against its scalar form: with a mask every item converts and each refused
// one is marked and zeroed; without, it stops at the first refusal. Scalar gives an item's
// status and its expected output bytes.
template <typename Array, typename Scalar>
void CheckArray(std::string_view input, std::size_t count, std::size_t itemBytes, bool marked, Array array,
                Scalar scalar) {
    Guarded out(count * itemBytes), refused(count);
    const base50_array_result result =
        array(out.data(), marked ? reinterpret_cast<unsigned char*>(refused.data()) : nullptr);
    Require(out.Intact() && refused.Intact(), "an array form writes within its room", input);
    std::size_t firstRefused = count;
    for (std::size_t index = 0; index < count; ++index) {
        std::string expected;
        const base50_status status = scalar(index, expected);
        if (status != BASE50_OK && firstRefused == count) firstRefused = index;
        if (!marked && index > firstRefused) break;
        const std::string_view got(out.data() + index * itemBytes, itemBytes);
        if (marked) Require(refused.data()[index] == (status != BASE50_OK), "the mask marks refused items", input);
        if (status == BASE50_OK)
            Require(got == expected, "an array item converts as its scalar form", input);
        else if (marked)
            Require(got == std::string(itemBytes, '\0'), "a refused item's output is zeroed", input);
    }
    std::string unused;
    const base50_status firstStatus = firstRefused == count ? BASE50_OK : scalar(firstRefused, unused);
    Require(result.status == firstStatus && result.index == firstRefused, "an array form reports its first refusal",
            input);
}

void CheckArrays(std::string_view texts, std::size_t width, bool marked) {
    const std::size_t count = texts.size() / width;
    for (const base50_encoding encoding : kEncodings) {
        CheckArray(
            texts, count, BASE50_CODE_LENGTH, marked,
            [&](char* codes, unsigned char* refused) {
                return base50_encode_texts(texts.data(), width, count, encoding, codes, refused);
            },
            [&](std::size_t index, std::string& expected) {
                const Converted code = Encode(SlotItem(texts, width, index), encoding, true);
                expected = SingleByteCode(code.text, encoding);
                return code.status;
            });
        CheckArray(
            texts, count, sizeof(std::uint64_t), marked,
            [&](char* values, unsigned char* refused) {
                return base50_decode_texts(texts.data(), width, count, encoding,
                                           reinterpret_cast<std::uint64_t*>(values), refused);
            },
            [&](std::size_t index, std::string& expected) {
                const std::string_view item = SlotItem(texts, width, index);
                std::uint64_t value = 0;
                const base50_status status = base50_decode_value(item.data(), item.size(), encoding, &value).status;
                expected.assign(reinterpret_cast<const char*>(&value), sizeof value);
                return status;
            });
    }
    // Values from the bytes, most of them below 50^8.
    std::vector<std::uint64_t> values(texts.size() / sizeof(std::uint64_t));
    if (!values.empty()) std::memcpy(values.data(), texts.data(), values.size() * sizeof(std::uint64_t));
    for (std::uint64_t& value : values)
        if (value & 1) value = (value >> 1) % (BASE50_CODE_VALUES + 4);
    CheckArray(
        texts, values.size(), BASE50_CODE_LENGTH, marked,
        [&](char* codes, unsigned char* refused) {
            return base50_encode_values(values.data(), values.size(), codes, refused);
        },
        [&](std::size_t index, std::string& expected) {
            const Converted code = Into(BASE50_CODE_ROOM, texts, [&](char* out) {
                return base50_encode_value(values[index], BASE50_WINDOWS_1252, out);
            });
            expected = code.text;
            return code.status;
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t width = 1 + data[0] % 24;
    const bool marked = (data[1] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    Require(base50_version() != nullptr && base50_kernel() != nullptr, "version and kernel are named", text);
    for (const base50_encoding encoding : kEncodings) {
        CheckRules(text, encoding);
        CheckMessages(text, encoding);
    }
    CheckEncodingsAgree(text);
    CheckArrays(text, width, marked);
    return 0;
}
