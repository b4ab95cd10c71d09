// SPDX-License-Identifier: MIT
// A line too long to hold, read in pieces: its output and failure as if it were held whole.
#include "long_line.h"

#include <algorithm>

#include "text_encoding.hpp"

namespace base50_internal::cli {
namespace {

constexpr std::size_t kLongLineOutputFlush = std::size_t{1} << 16;

}  // namespace

void LongLineConverter::Start(LongLineSink& sink, bool header) {
    sink_ = &sink;
    header_ = header;
    failed_ = holdingCr_ = false;
    item_ = ItemState::NotYet;
    pending_.clear();
    fields_.StartLine();
    if (!header_ && (options_.field == 0 || fields_.InField())) StartItem();
}

void LongLineConverter::Feed(std::string_view piece) {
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

void LongLineConverter::Finish(bool endedByNewline) {
    if (holdingCr_ && !endedByNewline) Dispatch("\r");
    holdingCr_ = false;
    if (item_ == ItemState::In) EndItem();
    if (!header_ && item_ == ItemState::NotYet && !options_.lenient) {
        failed_ = true;
        sink_->Report(ProblemMessage(Problem::NoField(), {}, options_));
    }
    Copy("\n");
    Flush();
}

// Sends each run of the bytes to the item or to the copied rest of the line.
void LongLineConverter::Dispatch(std::string_view bytes) {
    if (header_) return Copy(bytes);
    if (options_.field == 0) return TakeItem(bytes);
    while (!bytes.empty()) {
        const FieldRun run = fields_.Next(bytes);
        if (run.inField) {
            if (item_ == ItemState::NotYet) StartItem();
            TakeItem(bytes.substr(0, run.length));
        } else {
            if (item_ == ItemState::In) EndItem();
            Copy(bytes.substr(0, run.length));
        }
        bytes.remove_prefix(run.length);
        if (item_ == ItemState::NotYet && fields_.InField()) StartItem();  // a field begun by a delimiter
    }
}

void LongLineConverter::Copy(std::string_view bytes) {
    pending_.append(bytes);
    if (pending_.size() >= kLongLineOutputFlush) Flush();
}

void LongLineConverter::Flush() {
    sink_->Write(pending_);
    pending_.clear();
}

void LongLineConverter::StartItem() {
    item_ = ItemState::In;
    heldLead_ = 0;
    quote_.clear();
    reader_.emplace(DirectionOf(options_), RulesOf(options_));
}

void LongLineConverter::TakeItem(std::string_view raw) {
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

void LongLineConverter::EndItem() {
    if (heldLead_ != 0) reader_->Read(Utf8ToSingleByte(std::string_view(&heldLead_, 1), scratch_));
    heldLead_ = 0;
    item_ = ItemState::Done;
    char result[kResultLineRoom];
    const Result converted = reader_->Finish(result);
    if (!converted.ok()) {
        failed_ = true;
        sink_->Report(ProblemMessage(Problem::Refused(converted.status), quote_, options_));
        return;
    }
    char* const end = InOutputEncoding(options_, result, result + converted.length);
    Copy(std::string_view(result, static_cast<std::size_t>(end - result)));
}

}  // namespace base50_internal::cli
