// SPDX-License-Identifier: MIT
// Where a line's field N lies: the one rule for a whole line and for one read in pieces.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace base50_internal::cli {

// A run of a line's bytes that lies wholly in the field or wholly outside it.
struct FieldRun {
    std::size_t length = 0;
    bool inField = false;
};

// Walks a line, in pieces of any size, telling its field N (from 1) from the rest. With a
// delimiter, fields are what lies between delimiters, and the line starts in field 1; without
// one, fields are runs of non-blanks.
class FieldSplitter {
public:
    FieldSplitter(std::size_t field, std::optional<char> delimiter) : field_(field), delimiter_(delimiter) {
        StartLine();
    }
    void StartLine() {
        fieldsBegun_ = delimiter_ ? 1 : 0;
        inBlankRun_ = true;
    }
    // The run at the start of `bytes`, which is not empty.
    FieldRun Next(std::string_view bytes);
    // True once the field has begun, even with no bytes yet (as just after a delimiter), until
    // it ends.
    bool InField() const { return fieldsBegun_ == field_ && (delimiter_ || !inBlankRun_); }

private:
    std::size_t field_;
    std::optional<char> delimiter_;
    std::size_t fieldsBegun_ = 0;
    bool inBlankRun_ = true;  // without a delimiter: the last run was blanks
};

// The line around its field N: before it, the field, after it.
struct FieldSplit {
    std::string_view before;
    std::string_view field;
    std::string_view after;
    bool found = false;
};

FieldSplit FindField(std::string_view line, std::size_t field, std::optional<char> delimiter);

}  // namespace base50_internal::cli
