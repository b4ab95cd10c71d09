// SPDX-License-Identifier: MIT
// The C functions base50.js calls in the WebAssembly module. Text passes as UTF-8 in the
// module's memory (or as Windows-1252, when it holds no other character); each answer is a status and the UTF-8 text of
// a Reply: the result, or the message of a refusal, as the library words it.
#include <base50/base50.h>
#include <base50/base50.hpp>
#include <base50/text_encoding.hpp>
#include <cstdint>
#include <cstring>
#include <emscripten/emscripten.h>

namespace {

// Room for the longest answer: a decoded number, or a message quoting 40 characters.
constexpr std::size_t kReplyBytes = BASE50_MESSAGE_ROOM + 1;

struct Reply {
    std::int32_t length;  // bytes of text
    char text[kReplyBytes];
};

// What a call gives; base50.js turns the last two into an Error and a RangeError.
enum Answer : int { kConverted = 0, kArithmeticTrap = 1, kNotExact = 2 };
enum Direction : int { kEncode = 0, kDecode = 1 };
enum Rules : int { kExact = 0, kTotal = 1 };
// The message of a trap as the library words it, or with "." appended when its last character
// sorts after "." (the error box's text).
enum MessageForm : int { kLibraryMessage = 0, kErrorBoxMessage = 1 };
enum Field : int { kNumberField = 0, kCodeField = 1 };

using Conversion = base50_result (*)(const char*, std::size_t, base50_encoding, char*);

Conversion ConversionOf(int direction, int rules) {
    if (direction == kEncode) return rules == kExact ? base50_encode : base50_encode_number_text;
    return rules == kExact ? base50_decode : base50_decode_code_text;
}

bool IsTrap(base50_status status) { return status == BASE50_OVERFLOW || status == BASE50_INVALID_OPERATION; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Reply* base50_new_reply() { return new Reply{}; }

// One text by a rule set; `form` says how a trap's message reads.
EMSCRIPTEN_KEEPALIVE int base50_convert(int direction, int rules, const char* text, int length, int encoding, int form,
                                        Reply* reply) {
    const auto size = static_cast<std::size_t>(length);
    const auto textEncoding = static_cast<base50_encoding>(encoding);
    const base50_result result = ConversionOf(direction, rules)(text, size, textEncoding, reply->text);
    if (result.status == BASE50_OK) {
        reply->length = static_cast<std::int32_t>(result.length);
        return kConverted;
    }
    std::size_t message = base50_message(result.status, text, size, textEncoding, reply->text, kReplyBytes - 1);
    // An error box ends its message with "." when its last character sorts after ".".
    if (form == kErrorBoxMessage && message > 0 && reply->text[message - 1] > '.') reply->text[message++] = '.';
    reply->length = static_cast<std::int32_t>(message);
    return IsTrap(result.status) ? kArithmeticTrap : kNotExact;
}

// The exact rules' value of a code as two halves below 10^8, at halves[0] (high) and halves[1],
// which JavaScript writes as decimal faster than it reads digits; false for a refusal, which
// base50_convert then words.
EMSCRIPTEN_KEEPALIVE int base50_decode_halves(const char* text, int length, int encoding, std::uint32_t* halves) {
    std::uint64_t value = 0;
    const base50_result result =
        base50_decode_value(text, static_cast<std::size_t>(length), static_cast<base50_encoding>(encoding), &value);
    constexpr std::uint32_t kHalf = 100'000'000;
    halves[0] = static_cast<std::uint32_t>(value / kHalf);
    halves[1] = static_cast<std::uint32_t>(value % kHalf);
    return result.status == BASE50_OK;
}

// What a character typed into a field inserts, as the keystroke rules give it: the character,
// or 0 for nothing.
EMSCRIPTEN_KEEPALIVE int base50_filter_key(int field, int character) {
    const char key = character < 0 ? '?' : base50::ToWindows1252(static_cast<char32_t>(character));
    const char accepted = field == kNumberField ? base50::FilterNumberKey(key) : base50::FilterCodeKey(key);
    return accepted == '\0' ? 0 : base50::FromWindows1252(accepted);
}

}  // extern "C"
