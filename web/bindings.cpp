// SPDX-License-Identifier: MIT
// The C functions base50.js calls in the WebAssembly module (their types: web/src/base50_wasm.d.ts).
// Text passes as UTF-8 in the module's memory, or as Windows-1252 when it holds no other character.
// Each conversion answers in a Reply, whose fields base50.js finds through the functions below:
// no number or offset is agreed by hand on both sides.
#include <base50/base50.h>
#include <cstdint>
#include <emscripten/emscripten.h>

#include "conversion.hpp"
#include "key_filters.h"
#include "text_encoding.hpp"

namespace {

// Room for the longest answer: a decoded number, or a message quoting 40 characters.
constexpr std::size_t kReplyBytes = BASE50_MESSAGE_ROOM;
static_assert(kReplyBytes >= BASE50_NUMBER_ROOM && kReplyBytes >= BASE50_CODE_ROOM);

struct Reply {
    base50_status status;
    std::int32_t length;  // bytes of text
    char text[kReplyBytes];
};

using Conversion = base50_result (*)(const char*, std::size_t, base50_encoding, char*);

base50_encoding EncodingOf(bool utf8) { return utf8 ? BASE50_UTF8 : BASE50_WINDOWS_1252; }

// The conversion's result in the reply, or the library's message for its refusal; true when it converted.
bool Answer(Conversion conversion, const char* text, int length, bool utf8, Reply* reply) {
    const auto size = static_cast<std::size_t>(length);
    const base50_result result = conversion(text, size, EncodingOf(utf8), reply->text);
    reply->status = result.status;
    if (result.status == BASE50_OK) {
        reply->length = static_cast<std::int32_t>(result.length);
        return true;
    }
    const std::size_t message = base50_message(result.status, text, size, EncodingOf(utf8), reply->text, kReplyBytes);
    reply->length = static_cast<std::int32_t>(message);
    return false;
}

// What a character typed into a field inserts, by the field's keystroke rule: the character, or 0 for nothing.
int FilterKey(char (*rule)(char), int character) {
    const char accepted = rule(character < 0 ? '?' : base50_internal::ToWindows1252(static_cast<char32_t>(character)));
    return accepted == '\0' ? 0 : base50_internal::FromWindows1252(accepted);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Reply* js_new_reply() { return new Reply{}; }
EMSCRIPTEN_KEEPALIVE std::int32_t* js_reply_length(Reply* reply) { return &reply->length; }
EMSCRIPTEN_KEEPALIVE char* js_reply_text(Reply* reply) { return reply->text; }
// The refusal's stable short name ("not_a_number"), NUL-terminated.
EMSCRIPTEN_KEEPALIVE const char* js_reply_code(const Reply* reply) { return base50_status_name(reply->status); }

// The four conversions, each exported under its own name (so no number for it is agreed by hand)
// and true when it converted; the reply holds the result or the message.
#define BASE50_JS_CONVERSION(name, conversion)                                              \
    EMSCRIPTEN_KEEPALIVE bool name(const char* text, int length, bool utf8, Reply* reply) { \
        return Answer(conversion, text, length, utf8, reply);                               \
    }
BASE50_JS_CONVERSION(js_encode, base50_encode)
BASE50_JS_CONVERSION(js_decode, base50_decode)
BASE50_JS_CONVERSION(js_encode_number_text, base50_encode_number_text)
BASE50_JS_CONVERSION(js_decode_code_text, base50_decode_code_text)
#undef BASE50_JS_CONVERSION

// The exact rules' value of a code as two halves below 10^8, at halves[0] (high) and halves[1],
// which JavaScript writes as decimal faster than it reads digits; false for a refusal, which
// js_decode then words.
EMSCRIPTEN_KEEPALIVE bool js_decode_halves(const char* text, int length, bool utf8, std::uint32_t* halves) {
    std::uint64_t value = 0;
    const base50_result result = base50_decode_value(text, static_cast<std::size_t>(length), EncodingOf(utf8), &value);
    constexpr std::uint32_t kHalf = 100'000'000;
    halves[0] = static_cast<std::uint32_t>(value / kHalf);
    halves[1] = static_cast<std::uint32_t>(value % kHalf);
    return result.status == BASE50_OK;
}

// The code alphabet's 50 symbols as Windows-1252 bytes, and a byte's character: the page takes
// its symbols outside ASCII from here, not from a copy of its own.
EMSCRIPTEN_KEEPALIVE const char* js_code_alphabet() { return base50_internal::CodeAlphabet.data(); }
EMSCRIPTEN_KEEPALIVE int js_character_of_byte(int byte) {
    return static_cast<int>(base50_internal::FromWindows1252(static_cast<char>(byte)));
}

EMSCRIPTEN_KEEPALIVE int js_filter_number_key(int character) {
    return FilterKey(base50_internal::FilterNumberKey, character);
}
EMSCRIPTEN_KEEPALIVE int js_filter_code_key(int character) {
    return FilterKey(base50_internal::FilterCodeKey, character);
}

}  // extern "C"
