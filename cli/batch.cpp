// SPDX-License-Identifier: MIT
// One item in, one result line out; arithmetic traps end up here as recorded failures.
#include "batch.h"

#include <cstdint>
#include <cstring>

#include "base50.h"
#include "byte_order.h"
#include "text_encoding.h"

namespace base50::cli {
namespace {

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
        const std::uint64_t word = LoadLittleEndian(text.data() + index);
        const std::uint64_t newlines = word ^ (kOnes * '\n');
        const std::uint64_t zeroBytes = (newlines - kOnes) & ~newlines & kHighBits;
        if (zeroBytes != 0) return index + static_cast<std::size_t>(LowestSetBit(zeroBytes)) / 8;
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

namespace {

std::string_view InvalidItemMessage(Verb verb) { return verb == Verb::Encode ? kNotANumber : kNotACode; }

// The exception's message as one of the fixed strings, which outlive it.
std::string_view TrapMessage(const FloatingPointError& error) {
    return error.what() == kOverflowMessage ? kOverflowMessage : kInvalidOperationMessage;
}

// Ends the result line that starts at `line`: its text up to `end`, or nothing when the item failed.
void FinishLine(char* line, char* end, std::string_view failure, Converted& into) {
    if (!failure.empty()) end = line;
    *end++ = '\n';
    into.output.Commit(end);
    if (!failure.empty()) into.failures.push_back({into.items, into.output.view().size(), failure});
    ++into.items;
}

// Writes a code's symbols as the options' encoding has them; returns the end of what it wrote.
char* EncodeSymbols(const Options& options, char* code) {
    const bool utf8 = options.encoding == TextEncoding::Utf8;
    return code + (utf8 ? SymbolsToUtf8InPlace(code, CodeLength) : CodeLength);
}

}  // namespace

void ConvertSingleByteItem(const Options& options, std::string_view text, Converted& into) {
    char* const line = into.output.Reserve(kLongestLine);
    char* end = line;
    std::string_view failure;
    try {
        if (options.verb == Verb::Encode) {
            if (options.strict && !IsDigitText(text)) {
                failure = InvalidItemMessage(options.verb);
            } else {
                EncodeNumberTextTo(text, line);
                end = EncodeSymbols(options, line);
            }
        } else {
            if (options.strict && !IsCodeText(text))
                failure = InvalidItemMessage(options.verb);
            else
                end += DecodeCodeTextTo(text, line);
        }
    } catch (const FloatingPointError& error) {
        failure = TrapMessage(error);
    }
    FinishLine(line, end, failure, into);
}

void ItemStream::Feed(std::string_view piece) {
    if (piece.empty()) return;
    const bool utf8 = options_.encoding == TextEncoding::Utf8;
    if (holding_) {
        holding_ = false;
        const char pair[2] = {held_, piece.front()};
        const bool wideSymbol = utf8 && IsUtf8Symbol(held_, piece.front());
        Take(std::string_view(pair, wideSymbol ? 2 : 1));
        if (wideSymbol) piece.remove_prefix(1);
    }
    if (piece.empty()) return;
    // A CR may turn out to be the line end's, and a UTF-8 lead byte may pair with the next piece.
    const char last = piece.back();
    if (last == '\r' || (utf8 && IsUtf8LeadOfSymbol(last))) {
        held_ = last;
        holding_ = true;
        piece.remove_suffix(1);
    }
    Take(piece);
}

void ItemStream::Take(std::string_view piece) {
    const bool utf8 = options_.encoding == TextEncoding::Utf8;
    const std::string_view text = utf8 ? Utf8ToSingleByte(piece, scratch_) : piece;
    const bool encode = options_.verb == Verb::Encode;
    if (!overflowed_) {
        try {
            encode ? FoldDigits(fold_, text) : FoldSymbols(fold_, text);
        } catch (const FloatingPointError&) {
            overflowed_ = true;
        }
    }
    // Past an overflow the fold reads no more, but a later byte may still make the item invalid.
    if (overflowed_ && !invalid_) invalid_ = encode ? !IsDigitText(text) : !IsCodeText(text);
}

void ItemStream::Finish(bool endedByNewline, Converted& into) {
    if (holding_ && !(held_ == '\r' && endedByNewline)) Take(std::string_view(&held_, 1));
    const bool invalid = invalid_ || fold_.invalid;
    const bool encode = options_.verb == Verb::Encode;
    char* const line = into.output.Reserve(kLongestLine);
    char* end = line;
    std::string_view failure;
    if (options_.strict && invalid) {
        failure = InvalidItemMessage(options_.verb);
    } else if (overflowed_) {
        failure = kOverflowMessage;
    } else if (encode) {
        const std::string code = NumberToCode(CodeLength, FoldedNumber(fold_));
        std::memcpy(line, code.data(), code.size());
        end = EncodeSymbols(options_, line);
    } else {
        end += NumberToDecimalTextTo(FoldedCode(fold_), line);
    }
    FinishLine(line, end, failure, into);
    fold_ = {};
    holding_ = overflowed_ = invalid_ = false;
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
