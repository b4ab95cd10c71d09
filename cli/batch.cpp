// One item in, one result line out; arithmetic traps end up here as messages.
#include "batch.h"

#include "base50.h"
#include "text_encoding.h"

namespace base50::cli {
namespace {

constexpr std::string_view kNotANumber = "not a decimal number (digits 0-9 only)";
constexpr std::string_view kNotACode = "not a code (symbols of the code alphabet only)";

}  // namespace

std::optional<std::string> ConvertItem(const Options& options, std::string_view item, std::string& scratch,
                                       std::string& out) {
    const bool utf8 = options.encoding == TextEncoding::Utf8;
    const std::string_view text = utf8 ? Utf8ToSingleByte(item, scratch) : item;
    std::optional<std::string> failure;
    try {
        if (options.verb == Verb::Encode) {
            if (options.strict && !IsDigitText(text)) {
                failure = std::string(kNotANumber);
            } else if (utf8) {
                AppendAsUtf8(EncodeNumberText(text), out);
            } else {
                out += EncodeNumberText(text);
            }
        } else {
            if (options.strict && !IsCodeText(text))
                failure = std::string(kNotACode);
            else
                out += DecodeCodeText(text);
        }
    } catch (const FloatingPointError& error) {
        failure = error.what();
    }
    out += '\n';
    return failure;
}

}  // namespace base50::cli
