// SPDX-License-Identifier: MIT
// The C functions base50.js calls in the WebAssembly module. Text passes as UTF-16 units in the
// module's memory, with room beside it for its bytes; each answer is a status and the text of a
// Reply. Every exception the conversions throw ends here, as a status and its message.
#include <algorithm>
#include <base50/base50.hpp>
#include <base50/base50_batch.hpp>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <string>
#include <string_view>

#include "Windows1252.h"
#include "line_conversion.h"
#include "options.h"
#include "web_text.h"

namespace {

using namespace base50;

// Room for the longest answer: a decoded number (40 units), or a message quoting 40 characters.
constexpr std::size_t kReplyUnits = 256;

struct Reply {
    std::int32_t length;  // UTF-16 units of text
    char16_t text[kReplyUnits];
};

// What a call gives; base50.js turns the last two into an Error and a RangeError.
enum Status : int { kConverted = 0, kArithmeticTrap = 1, kNotExact = 2 };
enum Direction : int { kEncode = 0, kDecode = 1 };
// The message of a trap as the library words it, or as the window's error box shows it.
enum MessageForm : int { kLibraryMessage = 0, kErrorBoxMessage = 1 };
enum Field : int { kNumberField = 0, kCodeField = 1 };

// base50-cli's default rules, with its reused buffers: one per module, made by base50.js.
struct CheckedConverter {
    cli::Options encode{.verb = cli::Verb::Encode};
    cli::Options decode{.verb = cli::Verb::Decode};
    cli::Converted converted;
};

int AnswerWindows1252(Reply& reply, std::string_view bytes, Status status) {
    bytes = bytes.substr(0, kReplyUnits);
    web::FromWindows1252(bytes, reply.text);
    reply.length = static_cast<std::int32_t>(bytes.size());
    return status;
}

int AnswerUtf8(Reply& reply, std::string_view bytes, Status status) {
    reply.length = static_cast<std::int32_t>(web::FromUtf8(bytes.substr(0, kReplyUnits), reply.text));
    return status;
}

// The message with "." appended when its last character sorts after ".", as the desktop error box shows it.
//   "Floating point overflow" -> "Floating point overflow.",  "Done." -> "Done."
std::string ErrorBoxText(std::string message) {
    if (!message.empty() && message.back() > '.') message += '.';
    return message;
}

std::size_t EncodeFieldTextTo(std::string_view text, char* code) {
    EncodeNumberTextTo(text, code);
    return CodeLength;
}

std::u16string_view Units(const char16_t* text, int length) { return {text, static_cast<std::size_t>(length)}; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Reply* base50_new_reply() { return new Reply{}; }

EMSCRIPTEN_KEEPALIVE CheckedConverter* base50_new_checked_converter() { return new CheckedConverter{}; }

// The window's conversion of a field's text, as the desktop window's buttons do it; `scratch`
// has room for a byte a unit. Only the conversion runs inside the try block: each call there
// goes through a JavaScript trampoline that catches, which costs more than the conversion.
EMSCRIPTEN_KEEPALIVE int base50_convert_field(int direction, const char16_t* text, int length, char* scratch, int form,
                                              Reply* reply) {
    web::ToWindows1252(Units(text, length), scratch);
    const std::string_view bytes(scratch, static_cast<std::size_t>(length));
    char result[kMaxDecimalTextLength];
    std::size_t size = 0;
    try {
        size = direction == kEncode ? EncodeFieldTextTo(bytes, result) : DecodeCodeTextTo(bytes, result);
    } catch (const FloatingPointError& error) {
        const std::string message = form == kErrorBoxMessage ? ErrorBoxText(error.what()) : error.what();
        return AnswerWindows1252(*reply, message, kArithmeticTrap);
    }
    return AnswerWindows1252(*reply, std::string_view(result, size), kConverted);
}

// base50-cli's default conversion of one item, in UTF-8 as it reads by default: exact both ways,
// or its message. `scratch` has room for three bytes a unit.
EMSCRIPTEN_KEEPALIVE int base50_convert_checked(CheckedConverter* converter, int direction, const char16_t* text,
                                                int length, char* scratch, Reply* reply) {
    const cli::Options& options = direction == kEncode ? converter->encode : converter->decode;
    cli::Converted& converted = converter->converted;
    converted.Clear();
    cli::ConvertLine(options, std::string_view(scratch, web::ToUtf8(Units(text, length), scratch)), converted);
    if (converted.failures.empty()) {
        std::string_view line = converted.output.view();
        line.remove_suffix(1);  // the line end
        return AnswerUtf8(*reply, line, kConverted);
    }
    const cli::Failure& failure = converted.failures.front();
    const bool trap = failure.problem == cli::Problem::Overflow || failure.problem == cli::Problem::InvalidOperation;
    return AnswerUtf8(*reply, cli::ProblemMessage(failure.problem, failure.item, options),
                      trap ? kArithmeticTrap : kNotExact);
}

// What a character typed into a field inserts, as the desktop window's key filters give it:
// the character, or 0 for nothing.
EMSCRIPTEN_KEEPALIVE int base50_filter_key(int field, int character) {
    // A character past the 16-bit units is outside the code page.
    const char key = character < 0 || character > 0xFFFF ? '?' : ToWindows1252(static_cast<char16_t>(character));
    const char accepted = field == kNumberField ? FilterNumberKey(key) : FilterCodeKey(key);
    return accepted == '\0' ? 0 : FromWindows1252(accepted);
}

}  // extern "C"
