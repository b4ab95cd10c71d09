// SPDX-License-Identifier: MIT
// Converting items into result lines, as base50-cli does: one result line per item, in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base50.h"
#include "options.h"

namespace base50::cli {

// The messages of items that are not numbers or codes, under --strict.
inline constexpr std::string_view kNotANumber = "not a decimal number (digits 0-9 only)";
inline constexpr std::string_view kNotACode = "not a code (symbols of the code alphabet only)";

// A growing byte buffer written through raw pointers, reused from batch to batch.
class ResultBuffer {
public:
    // Room for at least `size` more bytes; write there, then Commit the end of what was written.
    char* Reserve(std::size_t size);
    void Commit(char* end) { used_ = static_cast<std::size_t>(end - storage_.get()); }
    std::string_view view() const { return {storage_.get(), used_}; }
    void Clear() { used_ = 0; }

private:
    std::unique_ptr<char[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

struct Failure {
    std::size_t item;          // 0-based, within its batch
    std::size_t outputEnd;     // length of the output up to and including the item's empty line
    std::string_view message;  // one of the fixed messages, so a batch of failures stays small
};

struct Converted {
    ResultBuffer output;
    std::vector<Failure> failures;
    std::size_t items = 0;
    std::string scratch;  // reused for text that needs re-encoding

    void Clear();
};

// Converts one item, given as single-byte text, and writes its result and a newline. On
// failure writes only the newline, so result lines stay aligned with items, and records the message.
void ConvertSingleByteItem(const Options& options, std::string_view item, Converted& into);

// The same for an item in the options' text encoding.
void ConvertItem(const Options& options, std::string_view item, Converted& into);

// One item that arrives in pieces, for a line too long to hold at once: it gives the result
// and failure that ConvertItem gives for the whole line, reading each byte once.
class ItemStream {
public:
    explicit ItemStream(const Options& options) : options_(options) {}
    // The next bytes of the item, in the options' text encoding; LF is not among them.
    void Feed(std::string_view piece);
    // Writes the item's result line. A CR just before the LF that ended the line is not part of it.
    void Finish(bool endedByNewline, Converted& into);

private:
    void Take(std::string_view singleByte);

    const Options& options_;
    base50::PositionalFold fold_;
    char held_ = 0;  // the last byte fed, when it may be a line end's CR or half of a UTF-8 symbol
    bool holding_ = false;
    bool overflowed_ = false;
    bool invalid_ = false;
    std::string scratch_;
};

// Converts each line of `lines`, in the options' text encoding: the line end (LF or CRLF) is
// not part of an item, and a last line without LF is an item too.
void ConvertLines(const Options& options, std::string_view lines, Converted& into);

}  // namespace base50::cli
