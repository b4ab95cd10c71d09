// SPDX-License-Identifier: MIT
// The two rule sets as results: the exact rules, their fast paths, the total rules, and the
// words for each refusal.
#include <algorithm>

#include "batch.hpp"
#include "conversion.hpp"
#include "swar.h"
#include "text_encoding.hpp"

namespace base50_internal {
namespace {

// Digits (or symbols) after leading zeros that an exact item may have: enough to reach 50^8,
// few enough to stay exact.
int MostSignificant(Direction way) {
    return static_cast<int>(way == Direction::Encode ? detail::kMostRangeDigits : detail::kMostExactSymbols);
}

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

// The common items, which the exact rules need not read byte by byte for blanks: plain digits
// with fewer digits than 50^8, and one to eight plain symbols, all below 50^8.
bool PlainNumberValue(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.size() >= detail::kMostRangeDigits) return false;
    for (const char byte : text) {
        if (byte < '0' || byte > '9') return false;
        value = value * 10 + static_cast<unsigned>(byte - '0');
    }
    return true;
}

bool PlainCodeValue(std::string_view text, std::uint64_t& value) {
    return !text.empty() && text.size() <= std::size_t{CodeLength} && detail::ShortCodeValue(text, value);
}

// The exact rules' value of a text: the common items at once, any other through the reader.
base50_status ReadExact(Direction way, std::string_view text, std::uint64_t& value) {
    std::uint64_t plain = 0;
    if (way == Direction::Encode ? PlainNumberValue(text, plain) : PlainCodeValue(text, plain)) {
        value = plain;
        return BASE50_OK;
    }
    PieceReader reader(way, RuleSet::Exact);
    reader.Read(text);
    return reader.ExactValue(value);
}

// A whole number below 10^18 as decimal digits at `out`; their count. The digits come from
// 32-bit halves: a 64-bit division by a constant is a real division where no 128-bit product
// exists (WebAssembly), a 32-bit one a multiplication.
std::size_t WholeNumberText(std::uint64_t value, char* out) {
    constexpr std::uint32_t kHalf = 100'000'000;
    char digits[20];
    std::size_t count = 0;
    auto half = static_cast<std::uint32_t>(value % kHalf);
    auto high = static_cast<std::uint32_t>(value / kHalf);
    for (int index = 0; index < 8 && (half != 0 || high != 0 || count == 0); ++index) {
        digits[count++] = static_cast<char>('0' + half % 10);
        half /= 10;
    }
    for (; high != 0; high /= 10) digits[count++] = static_cast<char>('0' + high % 10);
    for (std::size_t index = 0; index < count; ++index) out[index] = digits[count - 1 - index];
    return count;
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

Result Convert(Direction Way, RuleSet Rules, std::string_view Text, char* Out) noexcept {
    if (Rules == RuleSet::Total)
        return Way == Direction::Encode ? EncodeNumberTextTo(Text, Out) : DecodeCodeTextTo(Text, Out);
    std::uint64_t value = 0;
    if (Way == Direction::Encode && PlainNumberValue(Text, value)) {
        EncodeValueTo(value, Out);
        return {BASE50_OK, CodeLength};
    }
    if (Way == Direction::Decode && PlainCodeValue(Text, value)) return {BASE50_OK, WholeNumberText(value, Out)};
    PieceReader reader(Way, Rules);
    reader.Read(Text);
    return reader.Finish(Out);
}

base50_status ReadExactNumber(std::string_view Text, std::uint64_t& Value) noexcept {
    return ReadExact(Direction::Encode, Text, Value);
}

base50_status ReadExactCode(std::string_view Text, std::uint64_t& Value) noexcept {
    return ReadExact(Direction::Decode, Text, Value);
}

base50_status EncodeValueTo(std::uint64_t Value, char* Code) noexcept {
    if (Value >= detail::kEightSymbolValues) return BASE50_TOO_BIG;
    // Two halves of four symbols, each two pairs: small divisions the compiler turns into
    // multiplications.
    auto pair = [Code](std::uint32_t twoSymbols, int at) {
        Code[at] = CodeAlphabet[twoSymbols / 50];
        Code[at + 1] = CodeAlphabet[twoSymbols % 50];
    };
    const auto high = static_cast<std::uint32_t>(Value / detail::kFourSymbolValues);
    const auto low = static_cast<std::uint32_t>(Value % detail::kFourSymbolValues);
    pair(high / detail::kTwoSymbolValues, 0);
    pair(high % detail::kTwoSymbolValues, 2);
    pair(low / detail::kTwoSymbolValues, 4);
    pair(low % detail::kTwoSymbolValues, 6);
    return BASE50_OK;
}

void PieceReader::Read(std::string_view Piece) noexcept {
    const bool encode = direction_ == Direction::Encode;
    if (rules_ == RuleSet::Total) {
        encode ? FoldDigits(fold_, Piece) : FoldSymbols(fold_, Piece);
        return;
    }
    const unsigned base = encode ? 10 : 50;
    const int most = MostSignificant(direction_);
    for (const char byte : Piece) {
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
        const unsigned value =
            encode ? (byte >= '0' && byte <= '9' ? static_cast<unsigned>(byte - '0') : detail::kNotASymbol)
                   : detail::SymbolValue(byte);
        if (value == detail::kNotASymbol) {
            invalid_ = true;
            return;
        }
        empty_ = false;
        if (significant_ == 0 && value == 0) continue;  // leading zeros
        if (significant_ <= most) ++significant_;
        if (significant_ <= most) exact_ = exact_ * base + value;
    }
}

base50_status PieceReader::ExactValue(std::uint64_t& Value) const noexcept {
    if (invalid_ || empty_) return direction_ == Direction::Encode ? BASE50_NOT_A_NUMBER : BASE50_NOT_A_CODE;
    if (significant_ > MostSignificant(direction_) || exact_ >= detail::kEightSymbolValues) return BASE50_TOO_BIG;
    Value = exact_;
    return BASE50_OK;
}

Result PieceReader::Finish(char* Out) const noexcept {
    const bool encode = direction_ == Direction::Encode;
    if (rules_ == RuleSet::Total) {
        if (fold_.overflowed) return {BASE50_OVERFLOW, 0};
        if (!encode) return {BASE50_OK, NumberToDecimalTextTo(FoldedCode(fold_), Out)};
        return NumberToCodeTo(CodeLength, FoldedNumber(fold_), Out);
    }
    std::uint64_t value = 0;
    const base50_status status = ExactValue(value);
    if (status != BASE50_OK) return {status, 0};
    if (!encode) return {BASE50_OK, WholeNumberText(value, Out)};
    EncodeValueTo(value, Out);
    return {BASE50_OK, CodeLength};
}

}  // namespace base50_internal
