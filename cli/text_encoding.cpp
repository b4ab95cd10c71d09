// Mapping the single-byte symbols to and from UTF-8.
#include "text_encoding.h"

#include <algorithm>

namespace base50::cli {
namespace {

constexpr char kNeitherDigitNorSymbol = '\x80';

bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

}  // namespace

std::string_view Utf8ToSingleByte(std::string_view text, std::string& scratch) {
    if (std::all_of(text.begin(), text.end(), IsAscii)) return text;
    scratch.clear();
    for (std::size_t index = 0; index < text.size(); ++index) {
        const std::string_view rest = text.substr(index);
        if (IsAscii(text[index])) {
            scratch += text[index];
        } else if (rest.starts_with("\xC5\x93")) {
            scratch += '\x9C';
            ++index;
        } else if (rest.starts_with("\xC2\xAB")) {
            scratch += '\xAB';
            ++index;
        } else {
            scratch += kNeitherDigitNorSymbol;
        }
    }
    return scratch;
}

void AppendAsUtf8(std::string_view text, std::string& out) {
    for (const char byte : text) {
        if (byte == '\x9C')
            out += "\xC5\x93";
        else if (byte == '\xAB')
            out += "\xC2\xAB";
        else
            out += byte;
    }
}

}  // namespace base50::cli
