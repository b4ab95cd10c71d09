// Buffered reads and writes with retries on interruption.
#include "stream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace base50::cli {
namespace {

// Splits a descriptor's bytes into lines and gathers results into large writes. Next returns views
// into one buffer and calls Refill once no LF is left in it, which moves the bytes and so ends
// earlier views. A read or write error other than EINTR is kept, and ends its side's work.
constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

OutputBuffer::OutputBuffer(int fd) : fd_(fd) { pending_.reserve(kBlockSize + 4096); }

void OutputBuffer::MaybeFlush() {
    if (pending_.size() >= kBlockSize) Flush();
}

void OutputBuffer::Flush() {
    std::size_t done = 0;
    while (done < pending_.size() && error_ == 0) {
        const ssize_t written = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (written >= 0)
            done += static_cast<std::size_t>(written);
        else if (errno != EINTR)
            error_ = errno;
    }
    // Cleared after an error too: text that could not be written is dropped, so memory stays
    // bounded.
    pending_.clear();
}

LineReader::LineReader(int fd, OutputBuffer& before_blocking)
    : fd_(fd), before_blocking_(before_blocking), buffer_(kBlockSize, '\0') {}

bool LineReader::Next(std::string_view& line) {
    std::size_t searched = 0;  // bytes after begin_ known to hold no LF
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        if (const void* found = std::memchr(start + searched, '\n', available - searched)) {
            std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
            begin_ += length + 1;
            if (length > 0 && start[length - 1] == '\r') --length;
            line = std::string_view(start, length);
            return true;
        }
        // Counted from begin_, so it still holds after Refill moves the line: with "ab" searched,
        // then "c\n" read, the search resumes at 'c'.
        searched = available;
        if (!at_end_ && Refill()) continue;
        // A failed read also ends here: the bytes left are returned as a last line, and only
        // error() tells the difference.
        at_end_ = true;
        if (begin_ == end_) return false;
        line = std::string_view(buffer_.data() + begin_, end_ - begin_);
        begin_ = end_;
        return true;
    }
}

// Moves the partial line to the front, grows the buffer if the line fills it, and reads more.
bool LineReader::Refill() {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    // With no room left, read would be asked for 0 bytes and its 0 taken for the end of input.
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    before_blocking_.Flush();
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) return false;
        if (errno != EINTR) {
            error_ = errno;
            return false;
        }
    }
}

}  // namespace base50::cli
