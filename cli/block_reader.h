// SPDX-License-Identifier: MIT
// Reading standard input in blocks of whole lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "long_line.h"

namespace base50_internal::cli {

// What LineBlockReader::Next hands out.
struct Block {
    std::string_view lines;       // whole lines; only at the end of input may the last lack its LF
    std::size_t headerLines = 0;  // how many of them, from the first, are header lines
    // A line too long for a block came before `lines`: it went through the LongLineConverter
    // as it was read, and is done.
    bool longLineFirst = false;

    bool empty() const { return lines.empty() && !longLineFirst; }
};

// Hands out blocks of complete lines, each into a buffer of the caller's that it sizes to one
// block. It reads on while more input is waiting, up to a full block, and hands out what it
// has as soon as input pauses, so an interactive session gets each result at once. A line that
// does not fit in a block goes to a LongLineConverter piece by piece, so memory stays that of a block
// whatever the line length, and each byte is looked at a bounded number of times.
// After a read error the unfinished line is dropped: it gives no result.
class LineBlockReader {
public:
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 18;

    struct Setup {
        std::size_t blockSize = kDefaultBlockSize;
        std::size_t headerLines = 0;     // leading lines marked as header
        bool skipByteOrderMark = false;  // a UTF-8 one at the start of input
    };

    // Blocks have room at least for a byte-order mark and a byte after it.
    LineBlockReader(int fd, const Setup& setup) : fd_(fd), setup_(setup), headerLeft_(setup.headerLines) {
        setup_.blockSize = std::max<std::size_t>(setup_.blockSize, 4);
    }
    // The next block; an empty one at the end of input (or after a read error).
    Block Next(std::string& buffer, LongLineConverter& longLine, LongLineSink& sink);
    int error() const { return error_; }

private:
    void ReadSome(std::string& buffer, std::size_t& end);
    void ReadWhileWaiting(std::string& buffer, std::size_t& end);
    bool DropByteOrderMark(std::string& buffer, std::size_t& end);
    Block Split(std::string& buffer, std::size_t begin, std::size_t end, const char* lastNewline);
    void MarkHeader(Block& block);
    Block FeedLongLine(std::string& buffer, std::size_t end, LongLineConverter& longLine, LongLineSink& sink);

    int fd_;
    Setup setup_;
    std::size_t headerLeft_;
    bool atStart_ = true;
    std::string unfinishedLine_;  // shorter than a block
    bool atEnd_ = false;
    int error_ = 0;
};

}  // namespace base50_internal::cli
