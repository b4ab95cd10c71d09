// SPDX-License-Identifier: MIT
// The words for each refusal: the status names and the messages that quote an item.
#include <algorithm>

#include "conversion.hpp"
#include "text_encoding.hpp"

namespace base50_internal {
namespace {

// Appends to a message, never past its room (one byte stays for a NUL).
struct MessageWriter {
    char* out;
    std::size_t length = 0;
    void Append(std::string_view text) {
        const std::size_t count = std::min(text.size(), kMessageRoom - 1 - length);
        std::copy_n(text.data(), count, out + length);
        length += count;
    }
};

// The item for a message, quoted: the blanks before it dropped, control bytes (and bytes that
// are not UTF-8, in UTF-8 text) shown as '?', and cut after kQuotedCharacters characters.
void AppendQuoted(MessageWriter& message, std::string_view item, TextEncoding encoding) {
    while (!item.empty() && IsBlank(item.front())) item.remove_prefix(1);
    message.Append("'");
    std::size_t characters = 0;
    for (; !item.empty() && characters < kQuotedCharacters; ++characters) {
        const std::size_t length = encoding == TextEncoding::Utf8 ? Utf8CharacterLength(item) : 1;
        const auto byte = static_cast<unsigned char>(item[0]);
        const bool shown = length != 0 && byte >= 0x20 && byte != 0x7F;
        message.Append(shown ? item.substr(0, length) : "?");
        item.remove_prefix(std::max<std::size_t>(length, 1));
    }
    message.Append(item.empty() ? "'" : "'...");
}

}  // namespace

std::string_view StatusNameOf(base50_status Outcome) noexcept {
    switch (Outcome) {
    case BASE50_OK: return "ok";
    case BASE50_NOT_A_NUMBER: return "not_a_number";
    case BASE50_NOT_A_CODE: return "not_a_code";
    case BASE50_TOO_BIG: return "too_big";
    case BASE50_OVERFLOW: return "overflow";
    case BASE50_INVALID_OPERATION: return "invalid_operation";
    }
    return "unknown";
}

std::size_t MessageTo(base50_status Outcome, std::string_view Item, TextEncoding Encoding, char* Out) noexcept {
    MessageWriter message{Out};
    const auto quoting = [&](std::string_view words) {
        message.Append(words);
        AppendQuoted(message, Item, Encoding);
    };
    switch (Outcome) {
    case BASE50_NOT_A_NUMBER: quoting("not a decimal number: "); break;
    case BASE50_NOT_A_CODE: quoting("not a code: "); break;
    case BASE50_TOO_BIG: quoting("too big for 8 symbols: "); break;
    case BASE50_OVERFLOW: message.Append(kOverflowMessage); break;
    case BASE50_INVALID_OPERATION: message.Append(kInvalidOperationMessage); break;
    case BASE50_OK: break;
    }
    Out[message.length] = '\0';
    return message.length;
}

std::string MessageText(base50_status Outcome, std::string_view Item, TextEncoding Encoding) {
    char message[kMessageRoom];
    return std::string(message, MessageTo(Outcome, Item, Encoding, message));
}

}  // namespace base50_internal
