// SPDX-License-Identifier: MIT
// Converting lines into result lines, as base50-cli does: one output line per input line, in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "item.h"
#include "options.h"
#include "result_buffer.h"

namespace base50_internal::cli {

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

}  // namespace base50_internal::cli
