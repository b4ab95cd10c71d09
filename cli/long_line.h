// SPDX-License-Identifier: MIT
// A line too long to hold, converted as it is read in pieces.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "batch.hpp"
#include "fields.h"
#include "item.h"
#include "options.h"

namespace base50_internal::cli {

// Where the output of a line converted in pieces goes, in order with the lines before it.
class LongLineSink {
public:
    virtual void Write(std::string_view text) = 0;
    virtual void Report(std::string_view message) = 0;  // the line's failure, worded
    virtual bool Stopped() const = 0;                   // output failed: reading on is useless

protected:
    ~LongLineSink() = default;
};

// A line too long to hold, read in pieces: its output and failure are those ConvertLines gives
// for the whole line, with memory of a few kilobytes whatever its length.
class LongLineConverter {
public:
    explicit LongLineConverter(const Options& options) : options_(options), fields_(options.field, options.delimiter) {}
    // A new line, going to `sink`; a header line is copied unchanged.
    void Start(LongLineSink& sink, bool header);
    void Feed(std::string_view piece);  // the next bytes of the line, in the options' encoding
    // Ends the line. A CR just before the LF that ended it is not part of it.
    void Finish(bool endedByNewline);
    bool failed() const { return failed_; }

private:
    enum class ItemState { NotYet, In, Done };

    void Dispatch(std::string_view bytes);
    void Copy(std::string_view bytes);
    void StartItem();
    void TakeItem(std::string_view raw);
    void EndItem();
    void Flush();

    const Options& options_;
    FieldSplitter fields_;
    LongLineSink* sink_ = nullptr;
    bool header_ = false;
    bool failed_ = false;
    bool holdingCr_ = false;
    ItemState item_ = ItemState::NotYet;
    char heldLead_ = 0;  // the first byte of a UTF-8 symbol whose second is in the next piece
    std::string quote_;  // the item's first bytes, for a message
    std::string pending_;
    std::string scratch_;
    std::optional<PieceReader> reader_;
};

}  // namespace base50_internal::cli
