// SPDX-License-Identifier: MIT
// Reading standard input in blocks of whole lines, and writing results with their messages.
#pragma once

#include <string>
#include <string_view>

#include "batch.h"

namespace base50::cli {

// What LineBlockReader::Next hands out.
struct Block {
    std::string_view lines;  // whole lines; only at the end of input may the last lack its LF
    // A line too long for a block came before `lines`: it was fed to the ItemStream as it
    // streamed, and is complete; it ended with an LF unless the input ended.
    bool longLineFirst = false;
    bool longLineEndedByNewline = false;

    bool empty() const { return lines.empty() && !longLineFirst; }
};

// Hands out blocks of complete lines, each into a buffer of the caller's that it sizes to one
// block. It reads on while more input is waiting, up to a full block, and hands out what it
// has as soon as input pauses, so an interactive session gets each result at once. A line that
// does not fit in a block is fed to an ItemStream piece by piece, so memory stays that of a
// block whatever the line length, and each byte is looked at a bounded number of times.
// After a read error the unfinished line is dropped: it gives no result.
class LineBlockReader {
public:
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    explicit LineBlockReader(int fd, std::size_t blockSize = kDefaultBlockSize) : fd_(fd), blockSize_(blockSize) {}
    // The next block; an empty one at the end of input (or after a read error).
    Block Next(std::string& buffer, ItemStream& longLine);
    int error() const { return error_; }

private:
    void ReadSome(std::string& buffer, std::size_t& end);
    void ReadWhileWaiting(std::string& buffer, std::size_t& end);
    Block Split(std::string& buffer, std::size_t begin, std::size_t end, const char* lastNewline);
    Block StreamLongLine(std::string& buffer, std::size_t end, ItemStream& longLine);

    int fd_;
    std::size_t blockSize_;
    std::string unfinishedLine_;  // shorter than a block
    bool atEnd_ = false;
    int error_ = 0;
};

// A file descriptor written in full, retrying on interruption and waiting while it is not
// ready; after the first error it writes nothing more and remembers the error.
class Output {
public:
    explicit Output(int fd) : fd_(fd) {}
    void Write(std::string_view bytes);
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

// Writes a batch's results, each failure's message going to `messages` right after its line:
//   base50-cli: line 7: Floating point overflow
void Emit(const Converted& batch, std::string_view place, std::size_t firstNumber, Output& results, Output& messages);

}  // namespace base50::cli
