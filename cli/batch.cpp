// SPDX-License-Identifier: MIT
// One line in, one output line out; arithmetic traps end up here as recorded failures.
#include "batch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "swar.h"
#include "text_encoding.h"

namespace base50::cli {
namespace {

// Room for the longest result in either encoding, and its newline.
constexpr std::size_t kLongestLine = 2 * kMaxDecimalTextLength + 1;
static_assert(kMaxDecimalTextLength >= 2 * kCodeLength);

constexpr std::size_t kQuotedCharacters = 40;
constexpr std::size_t kStreamedOutputFlush = std::size_t{1} << 16;

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// The line around its field N: before it, the field, after it.
struct FieldSplit {
    std::string_view before;
    std::string_view field;
    std::string_view after;
    bool found = false;
};

FieldSplit FindField(std::string_view line, const Options& options) {
    std::size_t start = 0;
    std::size_t end = 0;
    if (options.delimiter) {
        for (std::size_t field = 1; field < options.field; ++field) {
            start = line.find(*options.delimiter, start);
            if (start == std::string_view::npos) return {};
            ++start;
        }
        end = std::min(line.find(*options.delimiter, start), line.size());
    } else {  // fields are runs of non-blanks
        for (std::size_t field = 0; field < options.field; ++field) {
            start = end;
            while (start < line.size() && IsBlank(line[start])) ++start;
            if (start == line.size()) return {};
            end = start;
            while (end < line.size() && !IsBlank(line[end])) ++end;
        }
    }
    return {line.substr(0, start), line.substr(start, end - start), line.substr(end), true};
}

// Digits (or symbols) after leading zeros that an item may have: enough to reach 50^8, few
// enough to stay exact.
int MostSignificant(bool encode) {
    return static_cast<int>(encode ? detail::kMostRangeDigits : detail::kMostExactSymbols);
}

std::optional<Problem> TrapProblem(const FloatingPointError& error) {
    return error.kind() == FloatingPointError::Kind::Overflow ? Problem::Overflow : Problem::InvalidOperation;
}

// Numbers the common way, which the rules need not look at byte by byte: plain digits below
// 50^8, fewer than it has or as many that sort before it.
bool IsPlainExactNumber(std::string_view text) {
    const bool small = text.size() < detail::kMostRangeDigits ||
                       (text.size() == detail::kMostRangeDigits && text < detail::kEightSymbolValuesText);
    return !text.empty() && small && IsDigitText(text);
}

// Writes the result of one single-byte item at `out`, as single-byte text; returns its end.
char* ConvertItemText(const Options& options, std::string_view text, char* out, std::optional<Problem>& problem) {
    const bool encode = options.verb == Verb::Encode;
    try {
        if (encode && (options.lenient || IsPlainExactNumber(text))) {
            EncodeNumberTextTo(text, out);
            return out + kCodeLength;
        }
        // Up to eight symbols are below 50^8, and only text that is not a code decodes as -1.
        if (!encode && (options.lenient || (!text.empty() && text.size() <= std::size_t{kCodeLength}))) {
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

// Appends the result of the item `raw` (in the options' encoding) to the output, or nothing.
std::optional<Problem> AppendItem(const Options& options, std::string_view raw, Converted& into) {
    const bool utf8 = options.encoding == TextEncoding::Utf8;
    char* const out = into.output.Reserve(kLongestLine);
    std::optional<Problem> problem;
    char* end = ConvertItemText(options, utf8 ? Utf8ToSingleByte(raw, into.scratch) : raw, out, problem);
    if (!problem && utf8 && options.verb == Verb::Encode) end = out + SymbolsToUtf8InPlace(out, kCodeLength);
    into.output.Commit(problem ? out : end);
    return problem;
}

void EndLine(Converted& into, std::optional<Problem> problem, std::string_view item) {
    into.output.Append("\n");
    if (problem) into.failures.push_back({into.lines, into.output.view().size(), *problem, item});
    ++into.lines;
}

// Converts the lines at the start of `lines` that have the common shape, straight into the
// output, and drops them from `lines`; those take most of any real input.
void ConvertCommonLines(const Options& options, std::string_view& lines, Converted& into) {
    constexpr std::size_t kLinesPerRun = 4096;
    const SymbolBytes form = options.encoding == TextEncoding::Utf8 ? SymbolBytes::Utf8 : SymbolBytes::SingleByte;
    const auto convert = options.verb == Verb::Encode ? EncodeCommonLines : DecodeCommonLines;
    for (;;) {
        char* const out = into.output.Reserve(CommonLinesRoom(kLinesPerRun));
        const CommonLines run = convert(lines, kLinesPerRun, form, out);
        into.output.Commit(out + run.written);
        into.lines += run.lines;
        lines.remove_prefix(run.consumed);
        if (run.lines < kLinesPerRun) return;
    }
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

char* ResultBuffer::Reserve(std::size_t size) {
    if (capacity_ - used_ < size) {
        const std::size_t capacity = std::max(2 * capacity_, used_ + size + (std::size_t{1} << 16));
        // Left uninitialised, as std::make_unique_for_overwrite would, which not every standard library has.
        std::unique_ptr<char[]> storage(new char[capacity]);
        if (used_ != 0) std::memcpy(storage.get(), storage_.get(), used_);
        storage_ = std::move(storage);
        capacity_ = capacity;
    }
    return storage_.get() + used_;
}

void ResultBuffer::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    char* const out = Reserve(bytes.size());
    std::memcpy(out, bytes.data(), bytes.size());
    Commit(out + bytes.size());
}

void Converted::Clear() {
    output.Clear();
    failures.clear();
    lines = 0;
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
    return out + kCodeLength;
}

void ConvertLine(const Options& options, std::string_view line, Converted& into) {
    if (options.field == 0) {
        const std::optional<Problem> problem = AppendItem(options, line, into);
        EndLine(into, problem, line);
        return;
    }
    const FieldSplit split = FindField(line, options);
    if (!split.found) {  // copied unchanged: an error unless lenient
        into.output.Append(line);
        EndLine(into, options.lenient ? std::nullopt : std::optional(Problem::NoField), {});
        return;
    }
    into.output.Append(split.before);
    const std::optional<Problem> problem = AppendItem(options, split.field, into);
    into.output.Append(split.after);
    EndLine(into, problem, split.field);
}

void ConvertLines(const Options& options, std::string_view lines, std::size_t headerLines, Converted& into) {
    while (!lines.empty()) {
        if (headerLines == 0 && options.field == 0) {
            ConvertCommonLines(options, lines, into);
            if (lines.empty()) return;
        }
        const std::size_t newline = detail::FindLineFeed(lines);
        std::size_t length = newline == std::string_view::npos ? lines.size() : newline;
        const std::size_t consumed = newline == std::string_view::npos ? length : length + 1;
        if (newline != std::string_view::npos && length > 0 && lines[length - 1] == '\r') --length;
        if (headerLines > 0) {
            --headerLines;
            into.output.Append(lines.substr(0, length));
            EndLine(into, std::nullopt, {});
        } else {
            ConvertLine(options, lines.substr(0, length), into);
        }
        lines.remove_prefix(consumed);
    }
}

void LineStream::Start(StreamSink& sink, bool header) {
    sink_ = &sink;
    header_ = header;
    failed_ = holdingCr_ = false;
    field_ = 0;
    inBlankRun_ = true;
    item_ = ItemState::NotYet;
    pending_.clear();
    if (header_) return;
    if (options_.field == 0) {
        StartItem();
    } else if (options_.delimiter) {  // the line starts in field 1
        field_ = 1;
        if (options_.field == 1) StartItem();
    }
}

void LineStream::Feed(std::string_view piece) {
    if (piece.empty()) return;
    if (holdingCr_) {
        holdingCr_ = false;
        Dispatch("\r");
    }
    if (piece.back() == '\r') {  // the line end's CR, unless more of the line follows
        holdingCr_ = true;
        piece.remove_suffix(1);
    }
    Dispatch(piece);
}

void LineStream::Finish(bool endedByNewline) {
    if (holdingCr_ && !endedByNewline) Dispatch("\r");
    holdingCr_ = false;
    if (item_ == ItemState::In) EndItem();
    if (!header_ && item_ == ItemState::NotYet && !options_.lenient) {
        failed_ = true;
        sink_->Report(ProblemMessage(Problem::NoField, {}, options_));
    }
    Copy("\n");
    Flush();
}

// Sends each run of the bytes to the item or to the copied rest of the line.
void LineStream::Dispatch(std::string_view bytes) {
    if (header_) return Copy(bytes);
    if (options_.field == 0) return TakeItem(bytes);
    while (!bytes.empty()) {
        std::size_t run = 0;
        if (options_.delimiter) {
            run = std::min(bytes.find(*options_.delimiter), bytes.size());
        } else {
            const bool blank = IsBlank(bytes.front());
            while (run < bytes.size() && IsBlank(bytes[run]) == blank) ++run;
            if (!blank && inBlankRun_ && ++field_ == options_.field) StartItem();
            if (blank && item_ == ItemState::In) EndItem();
            inBlankRun_ = blank;
        }
        if (run > 0) item_ == ItemState::In ? TakeItem(bytes.substr(0, run)) : Copy(bytes.substr(0, run));
        bytes.remove_prefix(run);
        if (options_.delimiter && !bytes.empty()) {  // at a delimiter
            if (item_ == ItemState::In) EndItem();
            Copy(bytes.substr(0, 1));
            bytes.remove_prefix(1);
            if (++field_ == options_.field) StartItem();
        }
    }
}

void LineStream::Copy(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= kStreamedOutputFlush) Flush();
}

void LineStream::Flush() {
    sink_->Write(pending_);
    pending_.clear();
}

void LineStream::StartItem() {
    item_ = ItemState::In;
    heldLead_ = 0;
    quote_.clear();
    reader_.emplace(options_);
}

void LineStream::TakeItem(std::string_view raw) {
    const std::size_t firstKept = quote_.empty() ? std::min(raw.find_first_not_of(" \t"), raw.size()) : 0;
    // Enough for the 40 characters of the message, and one more to tell that there are more.
    constexpr std::size_t kQuoteBytes = 4 * (kQuotedCharacters + 1);
    quote_.append(raw.substr(firstKept, kQuoteBytes - std::min(quote_.size(), kQuoteBytes)));
    if (options_.encoding == TextEncoding::Windows1252) return reader_->Read(raw);
    // A UTF-8 symbol may be split between pieces: its first byte waits for the next.
    if (heldLead_ != 0) {
        const char pair[2] = {heldLead_, raw.front()};
        const bool symbol = IsUtf8Symbol(heldLead_, raw.front());
        heldLead_ = 0;
        reader_->Read(Utf8ToSingleByte(std::string_view(pair, symbol ? 2 : 1), scratch_));
        if (symbol) raw.remove_prefix(1);
    }
    if (!raw.empty() && IsUtf8LeadOfSymbol(raw.back())) {
        heldLead_ = raw.back();
        raw.remove_suffix(1);
    }
    reader_->Read(Utf8ToSingleByte(raw, scratch_));
}

void LineStream::EndItem() {
    if (heldLead_ != 0) reader_->Read(Utf8ToSingleByte(std::string_view(&heldLead_, 1), scratch_));
    heldLead_ = 0;
    item_ = ItemState::Done;
    char result[kLongestLine];
    std::optional<Problem> problem;
    char* end = result;
    try {
        end = reader_->Finish(result, problem);
    } catch (const FloatingPointError& error) {
        problem = TrapProblem(error);
    }
    if (problem) {
        failed_ = true;
        sink_->Report(ProblemMessage(*problem, quote_, options_));
        return;
    }
    if (options_.encoding == TextEncoding::Utf8 && options_.verb == Verb::Encode)
        end = result + SymbolsToUtf8InPlace(result, kCodeLength);
    Copy(std::string_view(result, static_cast<std::size_t>(end - result)));
}

}  // namespace base50::cli
