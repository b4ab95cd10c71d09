// SPDX-License-Identifier: MIT
// Block input handed out as soon as input pauses.
#include "block_reader.h"

#include <algorithm>
#include <cstring>

#include "platform.h"

namespace base50_internal::cli {

void LineBlockReader::ReadSome(std::string& buffer, std::size_t& end) {
    const platform::Transfer got = platform::Read(fd_, buffer.data() + end, buffer.size() - end);
    end += got.bytes;
    if (got.bytes > 0) return;
    error_ = got.error;
    atEnd_ = true;
}

// Reads at least once (waiting for input if need be), then on while input is waiting.
void LineBlockReader::ReadWhileWaiting(std::string& buffer, std::size_t& end) {
    if (end == buffer.size()) return;  // no room: a read of nothing would look like the end
    do {
        ReadSome(buffer, end);
    } while (!atEnd_ && end < buffer.size() && platform::InputWaiting(fd_));
}

// Drops a UTF-8 byte-order mark that starts the input; false while too few bytes have come to tell.
bool LineBlockReader::DropByteOrderMark(std::string& buffer, std::size_t& end) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    const std::size_t seen = std::min(end, kMark.size());
    if (setup_.skipByteOrderMark && std::string_view(buffer.data(), seen) == kMark.substr(0, seen)) {
        if (end < kMark.size() && !atEnd_) return false;
        if (end >= kMark.size()) {
            std::memmove(buffer.data(), buffer.data() + kMark.size(), end - kMark.size());
            end -= kMark.size();
        }
    }
    atStart_ = false;
    return true;
}

// The lines of buffer[begin, end) up to and including its last LF; the rest waits for the next block.
Block LineBlockReader::Split(std::string& buffer, std::size_t begin, std::size_t end, const char* lastNewline) {
    const auto linesEnd = static_cast<std::size_t>(lastNewline - buffer.data()) + 1;
    unfinishedLine_.assign(buffer.data() + linesEnd, end - linesEnd);
    return {std::string_view(buffer.data() + begin, linesEnd - begin)};
}

// Counts the block's header lines, out of those still to come.
void LineBlockReader::MarkHeader(Block& block) {
    for (std::string_view rest = block.lines; headerLeft_ > 0 && !rest.empty(); --headerLeft_) {
        const std::size_t newline = rest.find('\n');
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        ++block.headerLines;
    }
}

Block LineBlockReader::Next(std::string& buffer, LongLineConverter& longLine, LongLineSink& sink) {
    if (buffer.size() != setup_.blockSize) buffer.resize(setup_.blockSize);
    std::size_t end = unfinishedLine_.size();
    std::memcpy(buffer.data(), unfinishedLine_.data(), end);
    unfinishedLine_.clear();
    std::size_t searched = end;  // the unfinished line holds no LF
    for (;;) {
        if (!atEnd_) ReadWhileWaiting(buffer, end);
        if (atStart_ && !DropByteOrderMark(buffer, end)) continue;
        searched = std::min(searched, end);
        // Only the bytes just read can hold a new LF.
        if (const char* newline = platform::LastNewline(buffer.data() + searched, end - searched)) {
            Block block = Split(buffer, 0, end, newline);
            MarkHeader(block);
            return block;
        }
        searched = end;
        if (atEnd_) {
            if (error_ != 0) return {};  // a line cut short by the error is no line
            Block block{std::string_view(buffer.data(), end)};
            MarkHeader(block);
            return block;
        }
        if (end == buffer.size()) return FeedLongLine(buffer, end, longLine, sink);
    }
}

// buffer[0, end) is the start of a line longer than a block: feeds it on to its LF or the end
// of input, reusing the buffer, and returns the lines that follow it in the last read.
Block LineBlockReader::FeedLongLine(std::string& buffer, std::size_t end, LongLineConverter& longLine,
                                    LongLineSink& sink) {
    longLine.Start(sink, headerLeft_ > 0);
    if (headerLeft_ > 0) --headerLeft_;
    for (;;) {
        longLine.Feed(std::string_view(buffer.data(), end));
        end = 0;
        if (sink.Stopped()) return {};
        if (!atEnd_) ReadWhileWaiting(buffer, end);
        if (const auto* newline = static_cast<const char*>(std::memchr(buffer.data(), '\n', end))) {
            const auto lineEnd = static_cast<std::size_t>(newline - buffer.data());
            longLine.Feed(std::string_view(buffer.data(), lineEnd));
            longLine.Finish(true);
            Block block =
                Split(buffer, lineEnd + 1, end, platform::LastNewline(buffer.data() + lineEnd, end - lineEnd));
            block.longLineFirst = true;
            MarkHeader(block);
            return block;
        }
        if (atEnd_) {
            if (error_ != 0) return {};
            longLine.Feed(std::string_view(buffer.data(), end));
            longLine.Finish(false);
            return {{}, 0, true};
        }
    }
}

}  // namespace base50_internal::cli
