// SPDX-License-Identifier: MIT
// Field N of a line: blank runs or a delimiter, no quoting, and the same split whatever pieces
// the line comes in.
#include "fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace base50_internal::cli;

namespace {

struct FieldRow {
    std::string line;
    std::size_t field;
    std::optional<char> delimiter;
    bool found;
    std::string before, inField, after;
};

const std::vector<FieldRow>& FieldRows() {
    static const std::vector<FieldRow> rows = {
        // Without a delimiter fields are runs of non-blanks, and blanks stay outside them.
        {"885", 1, std::nullopt, true, "", "885", ""},
        {"  885  ", 1, std::nullopt, true, "  ", "885", "  "},
        {"a 885  b", 2, std::nullopt, true, "a ", "885", "  b"},
        {"  x\t49", 2, std::nullopt, true, "  x\t", "49", ""},
        {"885 49", 3, std::nullopt, false, "", "", ""},
        {"   ", 1, std::nullopt, false, "", "", ""},
        {"", 1, std::nullopt, false, "", "", ""},
        // With one, the line starts in field 1 and a delimiter belongs to no field.
        {"id,885,x", 2, ',', true, "id,", "885", ",x"},
        {"a; 885 ;b", 2, ';', true, "a;", " 885 ", ";b"},
        {"a,,b", 2, ',', true, "a,", "", ",b"},
        {"a,b,", 3, ',', true, "a,b,", "", ""},
        {"", 1, ',', true, "", "", ""},
        {"a,b", 3, ',', false, "", "", ""},
        {"1\t885", 2, '\t', true, "1\t", "885", ""},
        {"a b,885", 1, ',', true, "", "a b", ",885"},
        // Quotes are bytes like any other, as with cut: they neither join nor hide fields.
        {"\"a,b\",885", 2, ',', true, "\"a,", "b\"", ",885"},
        {"'x y' 885", 2, std::nullopt, true, "'x ", "y'", " 885"},
        {"\"885\"", 1, ',', true, "", "\"885\"", ""},
    };
    return rows;
}

std::string Describe(const FieldRow& row) {
    return testing::PrintToString(row.line) + " field " + std::to_string(row.field) +
           (row.delimiter ? " delimiter " + testing::PrintToString(*row.delimiter) : "");
}

}  // namespace

TEST(FindField, SplitsALineAroundItsFieldN) {
    for (const FieldRow& row : FieldRows()) {
        SCOPED_TRACE(Describe(row));
        const FieldSplit split = FindField(row.line, row.field, row.delimiter);
        EXPECT_EQ(split.found, row.found);
        if (!row.found) continue;
        EXPECT_EQ(split.before, row.before);
        EXPECT_EQ(split.field, row.inField);
        EXPECT_EQ(split.after, row.after);
    }
}

// A line read in pieces of any size: the runs the splitter marks as in the field are the
// field's bytes, and nothing else.
TEST(FieldSplitter, MarksTheSameFieldWhateverThePieces) {
    for (const FieldRow& row : FieldRows()) {
        std::string expected(row.line.size(), '-');
        if (row.found) expected.replace(row.before.size(), row.inField.size(), row.inField.size(), 'F');
        for (std::size_t pieceSize = 1; pieceSize <= std::max<std::size_t>(row.line.size(), 1); ++pieceSize) {
            SCOPED_TRACE(Describe(row) + " in pieces of " + std::to_string(pieceSize));
            FieldSplitter fields(row.field, row.delimiter);
            fields.StartLine();
            std::string marks;
            for (std::size_t start = 0; start < row.line.size(); start += pieceSize) {
                std::string_view piece = std::string_view(row.line).substr(start, pieceSize);
                while (!piece.empty()) {
                    const FieldRun run = fields.Next(piece);
                    ASSERT_GT(run.length, 0u);
                    marks.append(run.length, run.inField ? 'F' : '-');
                    piece.remove_prefix(run.length);
                }
            }
            EXPECT_EQ(marks, expected);
            // A field the line ends in (even one just begun by a delimiter) has not ended.
            if (row.found && row.after.empty()) {
                EXPECT_TRUE(fields.InField());
            }
        }
    }
}
