// Reading standard input in blocks of whole lines, and writing results with their messages.
#pragma once

#include <string>
#include <string_view>

#include "batch.h"

namespace base50::cli {

// Hands out blocks of complete lines (the last block may end without LF), each into a buffer
// of the caller's. It reads on while more input is waiting, up to a large block, and hands out
// what it has as soon as input pauses, so an interactive session gets each result at once.
class LineBlockReader {
public:
    explicit LineBlockReader(int fd) : fd_(fd) {}
    // Fills the start of `buffer` with the next block and returns its length; 0 at the end of input.
    std::size_t Next(std::string& buffer);
    int error() const { return error_; }

private:
    void ReadSome(std::string& buffer, std::size_t& end);

    int fd_;
    std::string unfinishedLine_;
    bool atEnd_ = false;
    int error_ = 0;
};

// A file descriptor written in full, retrying on interruption; remembers the first error.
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
