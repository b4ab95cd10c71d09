// SPDX-License-Identifier: MIT
// The rules for one item, their fast paths, and the messages of an item that gives no result.
#include "item.h"

#include <algorithm>

#include "swar.h"
#include "text_encoding.h"

namespace base50::cli {
namespace {

// Digits (or symbols) after leading zeros that an item may have: enough to reach 50^8, few
// enough to stay exact.
int MostSignificant(bool encode) {
    return static_cast<int>(encode ? detail::kMostRangeDigits : detail::kMostExactSymbols);
}

// Numbers the common way, which the rules need not look at byte by byte: plain digits below
// 50^8, fewer than it has or as many that sort before it.
bool IsPlainExactNumber(std::string_view text) {
    const bool small = text.size() < detail::kMostRangeDigits ||
                       (text.size() == detail::kMostRangeDigits && text < detail::kEightSymbolValuesText);
    return !text.empty() && small && IsDigitText(text);
}

// Length of the UTF-8 character at the start of `text`, or 0 when its bytes are not one.
std::size_t Utf8CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t index = 1; index < length; ++index)
        if ((static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) return 0;
    return length;
}

// The item for a message: the blanks before it dropped, control bytes (and bytes that are not
// UTF-8, in UTF-8 text) shown as '?', and cut after 40 characters.
std::string Quoted(std::string_view item, bool utf8) {
    while (!item.empty() && IsBlank(item.front())) item.remove_prefix(1);
    std::string quoted = "'";
    std::size_t characters = 0;
    for (; !item.empty() && characters < kQuotedCharacters; ++characters) {
        const std::size_t length = utf8 ? Utf8CharacterLength(item) : 1;
        const auto byte = static_cast<unsigned char>(item[0]);
        const bool shown = length != 0 && byte >= 0x20 && byte != 0x7F;
        quoted += shown ? item.substr(0, length) : "?";
        item.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return quoted + (item.empty() ? "'" : "'...");
}

}  // namespace

Problem TrapProblem(const FloatingPointError& error) {
    return error.kind() == FloatingPointError::Kind::Overflow ? Problem::Overflow : Problem::InvalidOperation;
}

char* ConvertItemText(const Options& options, std::string_view text, char* out, std::optional<Problem>& problem) {
    const bool encode = options.verb == Verb::Encode;
    try {
        if (encode && (options.lenient || IsPlainExactNumber(text))) {
            EncodeNumberTextTo(text, out);
            return out + CodeLength;
        }
        // Up to eight symbols are below 50^8, and only text that is not a code decodes as -1.
        if (!encode && (options.lenient || (!text.empty() && text.size() <= std::size_t{CodeLength}))) {
            const std::size_t length = DecodeCodeTextTo(text, out);
            if (options.lenient || std::string_view(out, length) != "-1") return out + length;
        }
        ItemReader reader(options);
        reader.Read(text);
        return reader.Finish(out, problem);
    } catch (const FloatingPointError& error) {
        problem = TrapProblem(error);
        return out;
    }
}

char* InOutputEncoding(const Options& options, char* result, char* end) {
    if (options.encoding == TextEncoding::Utf8 && options.verb == Verb::Encode)
        return result + SymbolsToUtf8InPlace(result, CodeLength);
    return end;
}

std::string ProblemMessage(Problem problem, std::string_view item, const Options& options) {
    const std::string quoted = Quoted(item, options.encoding == TextEncoding::Utf8);
    switch (problem) {
    case Problem::NotANumber: return "not a decimal number: " + quoted;
    case Problem::NotACode: return "not a code: " + quoted;
    case Problem::TooBig: return "too big for 8 symbols: " + quoted;
    case Problem::NoField: return "no field " + std::to_string(options.field);
    case Problem::Overflow: return std::string(FloatingPointError::MessageOf(FloatingPointError::Kind::Overflow));
    case Problem::InvalidOperation:
        return std::string(FloatingPointError::MessageOf(FloatingPointError::Kind::InvalidOperation));
    }
    return {};
}

void ItemReader::Read(std::string_view text) {
    const bool encode = options_.verb == Verb::Encode;
    if (options_.lenient) {
        if (overflowed_) return;
        try {
            encode ? FoldDigits(fold_, text) : FoldSymbols(fold_, text);
        } catch (const FloatingPointError&) {
            overflowed_ = true;
        }
        return;
    }
    const unsigned base = encode ? 10 : 50;
    const int most = MostSignificant(encode);
    for (const char byte : text) {
        if (invalid_) return;
        const bool blank = IsBlank(byte);
        if (phase_ == Phase::Leading) {
            if (blank) continue;
            phase_ = Phase::Body;
        }
        if (phase_ == Phase::Trailing) {
            invalid_ = !blank;
            continue;
        }
        if (blank) {
            phase_ = Phase::Trailing;
            continue;
        }
        const int value = encode ? (byte >= '0' && byte <= '9' ? byte - '0' : -1) : SymbolIndex(byte);
        if (value < 0) {
            invalid_ = true;
            return;
        }
        empty_ = false;
        if (significant_ == 0 && value == 0) continue;  // leading zeros
        if (significant_ <= most) ++significant_;
        if (significant_ <= most) exact_ = exact_ * base + static_cast<unsigned>(value);
    }
}

char* ItemReader::Finish(char* out, std::optional<Problem>& problem) const {
    const bool encode = options_.verb == Verb::Encode;
    double value = 0;
    if (options_.lenient) {
        if (overflowed_) {
            problem = Problem::Overflow;
            return out;
        }
        value = encode ? FoldedNumber(fold_) : FoldedCode(fold_);
    } else if (invalid_ || empty_) {
        problem = encode ? Problem::NotANumber : Problem::NotACode;
        return out;
    } else if (significant_ > MostSignificant(encode) || exact_ >= detail::kEightSymbolValues) {
        problem = Problem::TooBig;
        return out;
    } else {
        value = static_cast<double>(exact_);
    }
    if (!encode) return out + NumberToDecimalTextTo(value, out);
    NumberToCodeTo(value, out);
    return out + CodeLength;
}

}  // namespace base50::cli
