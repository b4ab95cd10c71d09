// SPDX-License-Identifier: MIT
// Field splitting, run by run.
#include "fields.h"

#include <algorithm>

#include "conversion.hpp"

namespace base50_internal::cli {

FieldRun FieldSplitter::Next(std::string_view bytes) {
    if (delimiter_) {
        if (bytes.front() == *delimiter_) {  // the delimiter belongs to no field
            ++fieldsBegun_;
            return {1, false};
        }
        // Without a further delimiter in the piece, find gives npos, which min cuts to the piece's
        // length.
        return {std::min(bytes.find(*delimiter_), bytes.size()), InField()};
    }
    const bool blank = IsBlank(bytes.front());
    std::size_t run = 1;
    while (run < bytes.size() && IsBlank(bytes[run]) == blank) ++run;
    // inBlankRun_ outlives the call, so a field cut between two pieces is counted once.
    if (!blank && inBlankRun_) ++fieldsBegun_;
    inBlankRun_ = blank;
    return {run, InField()};
}

FieldSplit FindField(std::string_view line, std::size_t field, std::optional<char> delimiter) {
    FieldSplitter fields(field, delimiter);
    std::size_t start = 0;
    FieldRun run;
    while (!fields.InField()) {  // on to where the field begins
        // InField is tested first, so "a," still has an empty field 2, while its field 3 is not
        // found.
        if (start == line.size()) return {};
        run = fields.Next(line.substr(start));
        if (run.inField) break;
        start += run.length;
    }
    // Without a delimiter, the splitter has already consumed the field's first run, so its length
    // counts here. After a delimiter nothing is consumed yet: field 2 of "a,,b" starts and ends at
    // 2.
    std::size_t end = start + (run.inField ? run.length : 0);
    while (end < line.size() && (run = fields.Next(line.substr(end))).inField) end += run.length;
    return {line.substr(0, start), line.substr(start, end - start), line.substr(end), true};
}

}  // namespace base50_internal::cli
