// SPDX-License-Identifier: MIT
// Blocks of whole lines from input read in blocks: a line cut by a read waits for the next
// block, a line longer than a block goes through the long-line converter as it is read.
#include "block_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace base50_internal::cli;

namespace {

// What the long-line converter writes goes into the same transcript as the blocks.
class TranscriptSink final : public LongLineSink {
public:
    explicit TranscriptSink(std::string& transcript) : transcript_(transcript) {}
    void Write(std::string_view text) override { transcript_.append(text); }
    void Report(std::string_view message) override { transcript_.append("!").append(message).append("!"); }
    bool Stopped() const override { return false; }

private:
    std::string& transcript_;
};

// Every block `input` gives, as "[L2:lines]": L when a long line came first, then its header
// line count; between them what long lines wrote.
std::string Transcript(const std::string& input, const LineBlockReader::Setup& setup) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return "no temporary file";
    std::fwrite(input.data(), 1, input.size(), file);
    std::fflush(file);
    std::rewind(file);
    Options options;  // encode the whole line
    std::string transcript;
    TranscriptSink sink(transcript);
    LongLineConverter longLine(options);
    LineBlockReader reader(fileno(file), setup);
    std::string buffer;
    for (int blocks = 0; blocks < 100; ++blocks) {
        const Block block = reader.Next(buffer, longLine, sink);
        if (block.empty()) break;
        transcript += "[" + std::string(block.longLineFirst ? "L" : "") + std::to_string(block.headerLines) + ":" +
                      std::string(block.lines) + "]";
    }
    std::fclose(file);
    return transcript;
}

}  // namespace

TEST(LineBlockReader, HandsOutWholeLinesAcrossReads) {
    struct Row {
        std::string name;
        std::string input;
        LineBlockReader::Setup setup;
        std::string transcript;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Row rows[] = {
        {"lines within one block", "885\n49\n", {8, 0, false}, "[0:885\n49\n]"},
        {"a line cut by the block waits", "885\n49\n50\n", {8, 0, false}, "[0:885\n49\n][0:50\n]"},
        {"every block ends a line", "1\n22\n333\n", {4, 0, false}, "[0:1\n][0:22\n][0:333\n]"},
        {"the last line without its LF", "885\n49", {8, 0, false}, "[0:885\n][0:49]"},
        {"CRLF stays for the line's converter", "885\r\n", {8, 0, false}, "[0:885\r\n]"},
        {"no input", "", {8, 0, false}, ""},
        {"a long line, converted as it is read", "      885\n49\n", {8, 0, false}, "000000HZ\n[L0:49\n]"},
        {"a long last line without its LF", "885\n        49", {8, 0, false}, "[0:885\n]0000000}\n[L0:]"},
        {"a long line over many blocks", std::string(30, ' ') + "885\n", {8, 0, false}, "000000HZ\n[L0:]"},
        {"header lines", "id\n--\n885\n", {16, 1, false}, "[1:id\n--\n885\n]"},
        {"header lines across blocks", "id\n--\n885\n", {4, 2, false}, "[1:id\n][1:--\n][0:885\n]"},
        {"a long header line, copied but for its CR", "identity\r\n885\n", {8, 1, false}, "identity\n[L0:885\n]"},
        {"a byte-order mark skipped", bom + "885\n", {8, 0, true}, "[0:885\n]"},
        {"a byte-order mark kept", bom + "885\n", {8, 0, false}, "[0:" + bom + "885\n]"},
        {"only in front", "885\n" + bom + "\n", {16, 0, true}, "[0:885\n" + bom + "\n]"},
        {"a byte-order mark and no more", bom, {8, 0, true}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Transcript(row.input, row.setup), row.transcript);
    }
}
