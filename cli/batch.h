// SPDX-License-Identifier: MIT
// Converting lines into result lines, as base50-cli does: one output line per input line, in order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base50.h"
#include "base50_batch.h"
#include "options.h"

namespace base50::cli {

// Why an item gave no result.
enum class Problem : std::uint8_t {
    NotANumber,        // not one or more digits, blanks around allowed
    NotACode,          // not one or more symbols, blanks around allowed
    TooBig,            // not below 50^8, so its code would wrap or its number be rounded
    NoField,           // the line has no field N
    Overflow,          // past the largest double (--lenient)
    InvalidOperation,  // an arithmetic trap of the other kind (--lenient)
};

// What the message says after "base50-cli: line N: ", quoting the item (cut to 40 characters):
//   not a decimal number: '12a'     too big for 8 symbols: '39062500000000'     no field 2
std::string ProblemMessage(Problem problem, std::string_view item, const Options& options);

// A growing byte buffer written through raw pointers, reused from batch to batch.
class ResultBuffer {
public:
    // Room for at least `size` more bytes; write there, then Commit the end of what was written.
    char* Reserve(std::size_t size);
    void Commit(char* end) { used_ = static_cast<std::size_t>(end - storage_.get()); }
    void Append(std::string_view bytes);
    std::string_view view() const { return {storage_.get(), used_}; }
    void Clear() { used_ = 0; }

private:
    std::unique_ptr<char[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// A compact record, so that a block of a million bad lines stays small: the message is worded
// only when it is written.
struct Failure {
    std::size_t line;       // 0-based, within its batch
    std::size_t outputEnd;  // length of the output up to and including the line's end
    Problem problem;
    std::string_view item;  // the item as given: a view of the batch's input, which outlives it
};

struct Converted {
    ResultBuffer output;
    std::vector<Failure> failures;
    std::size_t lines = 0;
    std::string scratch;  // reused for text that needs re-encoding

    void Clear();
};

// Converts one line (an operand, or a line of input without its line end) and writes its
// output line: the result, or the line with its field converted. A failed item leaves its
// result empty, so output lines stay aligned with input lines, and is recorded.
void ConvertLine(const Options& options, std::string_view line, Converted& into);

// Converts each line of `lines`: the line end (LF or CRLF) is not part of a line, and a last
// line without LF is a line too. The first `headerLines` are copied unchanged.
void ConvertLines(const Options& options, std::string_view lines, std::size_t headerLines, Converted& into);

// The rules for one item, read in pieces of single-byte text (short items are one piece):
// by default one or more digits (or symbols) with blanks around and a value below 50^8; with
// --lenient exactly the window's rules.
class ItemReader {
public:
    explicit ItemReader(const Options& options) : options_(options) {}
    void Read(std::string_view text);
    // Writes the result at `out` (room for kMaxDecimalTextLength bytes) as single-byte text and
    // returns its end; or returns `out` and sets `problem`.
    char* Finish(char* out, std::optional<Problem>& problem) const;

private:
    enum class Phase { Leading, Body, Trailing };

    const Options& options_;
    Phase phase_ = Phase::Leading;
    bool invalid_ = false;
    bool empty_ = true;
    int significant_ = 0;  // digits after leading zeros, counted up to one past the most that fit
    std::uint64_t exact_ = 0;
    PositionalFold fold_;  // --lenient
    bool overflowed_ = false;
};

// Where the output of a line streamed in pieces goes, in order with the lines before it.
class StreamSink {
public:
    virtual void Write(std::string_view text) = 0;
    virtual void Report(std::string_view message) = 0;  // the line's failure, worded
    virtual bool Stopped() const = 0;                   // output failed: reading on is useless

protected:
    ~StreamSink() = default;
};

// A line too long to hold, read in pieces: its output and failure are those ConvertLines gives
// for the whole line, with memory of a few kilobytes whatever its length.
class LineStream {
public:
    explicit LineStream(const Options& options) : options_(options) {}
    // A new line, going to `sink`; a header line is copied unchanged.
    void Start(StreamSink& sink, bool header);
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
    StreamSink* sink_ = nullptr;
    bool header_ = false;
    bool failed_ = false;
    bool holdingCr_ = false;
    std::size_t field_ = 0;  // fields begun so far
    bool inBlankRun_ = true;
    ItemState item_ = ItemState::NotYet;
    char heldLead_ = 0;  // the first byte of a UTF-8 symbol whose second is in the next piece
    std::string quote_;  // the item's first bytes, for a message
    std::string pending_;
    std::string scratch_;
    std::optional<ItemReader> reader_;
};

}  // namespace base50::cli
