// Buffered line input and output on file descriptors: large reads and writes, no per-line
// allocation, memory bounded by the longest line.
#pragma once

#include <string>
#include <string_view>

namespace base50::cli {

class OutputBuffer {
public:
    explicit OutputBuffer(int fd);
    std::string& text() { return pending_; }  // append here; call MaybeFlush after
    void MaybeFlush();
    void Flush();
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
    std::string pending_;
};

class LineReader {
public:
    // `before_blocking` is flushed before each read, so results of an interactive session
    // appear as soon as their line is read.
    LineReader(int fd, OutputBuffer& before_blocking);
    // The next line without its LF or CRLF; false at the end of input. The view lasts until
    // the next call. A last line without LF still counts.
    bool Next(std::string_view& line);
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    bool Refill();

    int fd_;
    OutputBuffer& before_blocking_;
    std::string buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool at_end_ = false;
    int error_ = 0;
};

}  // namespace base50::cli
