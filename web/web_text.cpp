// SPDX-License-Identifier: MIT
// UTF-16 to and from Windows-1252 and UTF-8, into the caller's buffers.
#include "web_text.h"

#include <utility>

#include "Windows1252.h"

namespace base50::web {
namespace {

// Converts whole strings between UTF-16 and two byte encodings, writing straight into the caller's
// buffer with no bounds checks, so the caller must provide the room. Windows-1252 maps one unit to
// one byte through the shared table. The UTF-8 directions go through whole code points: surrogate
// pairs are joined or UTF-8 bytes decoded first, then an Append helper writes the character and
// returns the advanced pointer. Malformed input never stops a conversion; it becomes U+FFFD.
constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsLeadSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char* AppendUtf8(char32_t character, char* out) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) {
        *out++ = byte(character);
    } else if (character < 0x800) {
        *out++ = byte(0xC0 | (character >> 6));
        *out++ = byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        *out++ = byte(0xE0 | (character >> 12));
        *out++ = byte(0x80 | ((character >> 6) & 0x3F));
        *out++ = byte(0x80 | (character & 0x3F));
    } else {
        *out++ = byte(0xF0 | (character >> 18));
        *out++ = byte(0x80 | ((character >> 12) & 0x3F));
        *out++ = byte(0x80 | ((character >> 6) & 0x3F));
        *out++ = byte(0x80 | (character & 0x3F));
    }
    return out;
}

char16_t* AppendUtf16(char32_t character, char16_t* out) {
    if (character < 0x10000) {
        *out++ = static_cast<char16_t>(character);
        return out;
    }
    // The 20 bits left after the subtraction are split ten and ten. U+1F600 leaves 0xF600, which
    // gives 0xD83D and 0xDE00.
    character -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 | (character >> 10));
    *out++ = static_cast<char16_t>(0xDC00 | (character & 0x3FF));
    return out;
}

// The character at the start of `text` and its length in bytes; a byte that does not start a
// well-formed UTF-8 character is read as U+FFFD of length 1.
std::pair<char32_t, std::size_t> NextUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    // Length 0 marks bytes that cannot lead: 0x80 to 0xBF are trail bytes, 0xC0 and 0xC1 could
    // only begin overlong forms, and 0xF5 upwards would pass U+10FFFF.
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > text.size()) return {kReplacement, 1};
    // Keeps only the lead byte's payload: the mask is 0x1F for two bytes, 0x0F for three and 0x07
    // for four.
    char32_t character = lead & (0x7Fu >> length);
    for (std::size_t index = 1; index < length; ++index) {
        const auto trail = static_cast<unsigned char>(text[index]);
        if ((trail & 0xC0) != 0x80) return {kReplacement, 1};
        character = (character << 6) | (trail & 0x3Fu);
    }
    // Indexed by length, to refuse overlong forms: E0 80 80 decodes to 0, below the 0x800 that
    // three bytes must reach.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < kSmallest[length] || character > 0x10FFFF || IsSurrogate(character)) return {kReplacement, 1};
    return {character, length};
}

}  // namespace

void ToWindows1252(std::u16string_view text, char* out) {
    // The leading :: is needed: unqualified, the name would find this two-argument function
    // instead of the table's.
    for (const char16_t unit : text) *out++ = ::ToWindows1252(unit);
}

void FromWindows1252(std::string_view bytes, char16_t* out) {
    for (const char byte : bytes) *out++ = ::FromWindows1252(byte);
}

std::size_t ToUtf8(std::u16string_view text, char* out) {
    char* const start = out;
    for (std::size_t index = 0; index < text.size(); ++index) {
        char32_t unit = text[index];
        if (IsLeadSurrogate(unit) && index + 1 < text.size() && IsTrailSurrogate(text[index + 1])) {
            // Advancing the index here consumes the trail unit, so the pair yields one four-byte
            // character and its second half is not read again as a lone surrogate.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++index] - 0xDC00u);
        } else if (IsSurrogate(unit)) {
            unit = kReplacement;
        }
        out = AppendUtf8(unit, out);
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t FromUtf8(std::string_view text, char16_t* out) {
    char16_t* const start = out;
    // NextUtf8 needs at least one byte and consumes at least one, so the loop ends. Two units are
    // written only for a four-byte character, which keeps the output within a unit a byte.
    while (!text.empty()) {
        const auto [character, length] = NextUtf8(text);
        out = AppendUtf16(character, out);
        text.remove_prefix(length);
    }
    return static_cast<std::size_t>(out - start);
}

}  // namespace base50::web
