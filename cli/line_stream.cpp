// SPDX-License-Identifier: MIT
// A line too long to hold, read in pieces: its output and failure as if it were held whole.
#include "line_stream.h"

#include <algorithm>
#include <base50/text_encoding.hpp>

namespace base50::cli {
namespace {

constexpr std::size_t kStreamedOutputFlush = std::size_t{1} << 16;

}  // namespace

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
        sink_->Report(ProblemMessage(Problem::NoField(), {}, options_));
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
    reader_.emplace(DirectionOf(options_), RulesOf(options_));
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
    char result[kResultLineRoom];
    const Result converted = reader_->Finish(result);
    if (!converted.ok()) {
        failed_ = true;
        sink_->Report(ProblemMessage(Problem{converted.status}, quote_, options_));
        return;
    }
    char* const end = InOutputEncoding(options_, result, result + converted.length);
    Copy(std::string_view(result, static_cast<std::size_t>(end - result)));
}

}  // namespace base50::cli
