// SPDX-License-Identifier: MIT
// Block input with poll-driven hand-off, and ordered output of results and messages.
#include "io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace base50::cli {
namespace {

bool MoreInputWaiting(int fd) {
    pollfd request{fd, POLLIN, 0};
    return ::poll(&request, 1, 0) > 0 && (request.revents & POLLIN) != 0;
}

// Blocks until a descriptor that said EAGAIN is ready again.
void WaitUntilReady(int fd, short events) {
    pollfd request{fd, events, 0};
    while (::poll(&request, 1, -1) < 0 && errno == EINTR) {
    }
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

const char* LastNewline(const char* begin, std::size_t size) {
    return static_cast<const char*>(::memrchr(begin, '\n', size));
}

}  // namespace

void LineBlockReader::ReadSome(std::string& buffer, std::size_t& end) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data() + end, buffer.size() - end);
        if (got > 0) {
            end += static_cast<std::size_t>(got);
            return;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && WouldBlock(errno)) {
            WaitUntilReady(fd_, POLLIN);
            continue;
        }
        if (got < 0) error_ = errno;
        atEnd_ = true;
        return;
    }
}

// Reads at least once (waiting for input if need be), then on while input is waiting.
void LineBlockReader::ReadWhileWaiting(std::string& buffer, std::size_t& end) {
    do {
        ReadSome(buffer, end);
    } while (!atEnd_ && end < buffer.size() && MoreInputWaiting(fd_));
}

// The lines of buffer[begin, end) up to and including its last LF; the rest waits for the next block.
Block LineBlockReader::Split(std::string& buffer, std::size_t begin, std::size_t end, const char* lastNewline) {
    const auto linesEnd = static_cast<std::size_t>(lastNewline - buffer.data()) + 1;
    unfinishedLine_.assign(buffer.data() + linesEnd, end - linesEnd);
    return {std::string_view(buffer.data() + begin, linesEnd - begin)};
}

Block LineBlockReader::Next(std::string& buffer, ItemStream& longLine) {
    if (buffer.size() != blockSize_) buffer.resize(blockSize_);
    std::size_t end = unfinishedLine_.size();
    std::memcpy(buffer.data(), unfinishedLine_.data(), end);
    unfinishedLine_.clear();
    std::size_t searched = end;  // the unfinished line holds no LF
    for (;;) {
        if (!atEnd_) ReadWhileWaiting(buffer, end);
        // Only the bytes just read can hold a new LF.
        if (const char* newline = LastNewline(buffer.data() + searched, end - searched))
            return Split(buffer, 0, end, newline);
        searched = end;
        if (atEnd_) {
            if (error_ != 0) return {};  // a line cut short by the error is no item
            return {std::string_view(buffer.data(), end)};
        }
        if (end == buffer.size()) return StreamLongLine(buffer, end, longLine);
    }
}

// buffer[0, end) is the start of a line longer than a block: feeds it on to its LF or the end
// of input, reusing the buffer, and returns the lines that follow it in the last read.
Block LineBlockReader::StreamLongLine(std::string& buffer, std::size_t end, ItemStream& longLine) {
    for (;;) {
        longLine.Feed(std::string_view(buffer.data(), end));
        end = 0;
        if (!atEnd_) ReadWhileWaiting(buffer, end);
        if (const auto* newline = static_cast<const char*>(std::memchr(buffer.data(), '\n', end))) {
            const auto lineEnd = static_cast<std::size_t>(newline - buffer.data());
            longLine.Feed(std::string_view(buffer.data(), lineEnd));
            const char* lastNewline = LastNewline(buffer.data() + lineEnd, end - lineEnd);
            Block block = Split(buffer, lineEnd + 1, end, lastNewline);
            block.longLineFirst = block.longLineEndedByNewline = true;
            return block;
        }
        if (atEnd_) {
            if (error_ != 0) return {};
            longLine.Feed(std::string_view(buffer.data(), end));
            return {{}, true, false};
        }
    }
}

void Output::Write(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (WouldBlock(errno))
            WaitUntilReady(fd_, POLLOUT);
        else if (errno != EINTR)
            error_ = errno;
    }
}

void Emit(const Converted& batch, std::string_view place, std::size_t firstNumber, Output& results, Output& messages) {
    const std::string_view output = batch.output.view();
    std::size_t written = 0;
    for (const Failure& failure : batch.failures) {
        results.Write(output.substr(written, failure.outputEnd - written));
        written = failure.outputEnd;
        messages.Write("base50-cli: " + std::string(place) + " " + std::to_string(firstNumber + failure.item) + ": " +
                       std::string(failure.message) + "\n");
    }
    results.Write(output.substr(written));
}

}  // namespace base50::cli
