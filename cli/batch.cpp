// One item in, one result line out; arithmetic traps end up here as recorded failures.
#include "batch.h"

#include <cstdint>
#include <cstring>

#include "base50.h"
#include "text_encoding.h"

namespace base50::cli {
namespace {

constexpr std::string_view kNotANumber = "not a decimal number (digits 0-9 only)";
constexpr std::string_view kNotACode = "not a code (symbols of the code alphabet only)";

// Room for the longest result in either encoding, and its newline.
constexpr std::size_t kLongestLine = 2 * kMaxDecimalTextLength + 1;
static_assert(kMaxDecimalTextLength >= 2 * CodeLength);

// Position of the first LF, eight bytes at a time: lines are short, and a call to memchr per
// line costs more than the search.
std::size_t FindNewline(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t index = 0;
    for (; index + 8 <= text.size(); index += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + index, sizeof word);
        const std::uint64_t newlines = word ^ (kOnes * '\n');
        const std::uint64_t zeroBytes = (newlines - kOnes) & ~newlines & kHighBits;
        if (zeroBytes != 0) return index + static_cast<std::size_t>(__builtin_ctzll(zeroBytes)) / 8;
    }
    for (; index < text.size(); ++index)
        if (text[index] == '\n') return index;
    return std::string_view::npos;
}

}  // namespace

char* ResultBuffer::Reserve(std::size_t size) {
    if (capacity_ - used_ < size) {
        const std::size_t capacity = std::max(2 * capacity_, used_ + size + (std::size_t{1} << 16));
        auto storage = std::make_unique_for_overwrite<char[]>(capacity);
        if (used_ != 0) std::memcpy(storage.get(), storage_.get(), used_);
        storage_ = std::move(storage);
        capacity_ = capacity;
    }
    return storage_.get() + used_;
}

void Converted::Clear() {
    output.Clear();
    failures.clear();
    items = 0;
}

void ConvertItem(const Options& options, std::string_view item, Converted& into) {
    const bool utf8 = options.encoding == TextEncoding::Utf8;
    ConvertSingleByteItem(options, utf8 ? Utf8ToSingleByte(item, into.scratch) : item, into);
}

void ConvertSingleByteItem(const Options& options, std::string_view text, Converted& into) {
    const bool utf8 = options.encoding == TextEncoding::Utf8;
    char* const line = into.output.Reserve(kLongestLine);
    char* end = line;
    std::string failure;
    try {
        if (options.verb == Verb::Encode) {
            if (options.strict && !IsDigitText(text)) {
                failure = kNotANumber;
            } else {
                EncodeNumberTextTo(text, line);
                end += utf8 ? SymbolsToUtf8InPlace(line, CodeLength) : CodeLength;
            }
        } else {
            if (options.strict && !IsCodeText(text))
                failure = kNotACode;
            else
                end += DecodeCodeTextTo(text, line);
        }
    } catch (const FloatingPointError& error) {
        failure = error.what();  // copied: the message ends with the exception
        end = line;
    }
    *end++ = '\n';
    into.output.Commit(end);
    if (!failure.empty()) into.failures.push_back({into.items, into.output.view().size(), std::move(failure)});
    ++into.items;
}

void ConvertLines(const Options& options, std::string_view lines, Converted& into) {
    if (options.encoding == TextEncoding::Utf8) lines = Utf8ToSingleByte(lines, into.scratch);
    while (!lines.empty()) {
        const std::size_t newline = FindNewline(lines);
        std::size_t length = newline == std::string_view::npos ? lines.size() : newline;
        const std::size_t consumed = newline == std::string_view::npos ? length : length + 1;
        if (newline != std::string_view::npos && length > 0 && lines[length - 1] == '\r') --length;
        ConvertSingleByteItem(options, lines.substr(0, length), into);
        lines.remove_prefix(consumed);
    }
}

}  // namespace base50::cli
