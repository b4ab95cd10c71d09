// Converting items into result lines, as base50-cli does: one result line per item, in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "options.h"

namespace base50::cli {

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
    std::size_t item;        // 0-based, within its batch
    std::size_t outputEnd;   // length of the output up to and including the item's empty line
    std::string message;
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

// Converts each line of `lines`, in the options' text encoding: the line end (LF or CRLF) is
// not part of an item, and a last line without LF is an item too.
void ConvertLines(const Options& options, std::string_view lines, Converted& into);

}  // namespace base50::cli
