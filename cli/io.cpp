// Block input with poll-driven hand-off, and ordered output of results and messages.
#include "io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace base50::cli {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

bool MoreInputWaiting(int fd) {
    pollfd request{fd, POLLIN, 0};
    return ::poll(&request, 1, 0) > 0 && (request.revents & POLLIN) != 0;
}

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
        if (got == 0 || errno != EINTR) {
            if (got < 0) error_ = errno;
            atEnd_ = true;
            return;
        }
    }
}

std::size_t LineBlockReader::Next(std::string& buffer) {
    if (buffer.size() < kBlockSize) buffer.resize(kBlockSize);
    std::size_t end = unfinishedLine_.size();
    std::memcpy(buffer.data(), unfinishedLine_.data(), end);
    unfinishedLine_.clear();
    for (;;) {
        bool waiting = true;
        while (!atEnd_ && end < buffer.size() && waiting) {
            ReadSome(buffer, end);
            waiting = MoreInputWaiting(fd_);
        }
        if (const char* newline = LastNewline(buffer.data(), end)) {
            const auto blockEnd = static_cast<std::size_t>(newline - buffer.data()) + 1;
            unfinishedLine_.assign(buffer.data() + blockEnd, end - blockEnd);
            return blockEnd;
        }
        if (atEnd_) return end;
        if (end == buffer.size()) buffer.resize(2 * buffer.size());  // one line longer than a block
    }
}

void Output::Write(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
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
                       failure.message + "\n");
    }
    results.Write(output.substr(written));
}

}  // namespace base50::cli
