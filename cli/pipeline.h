// SPDX-License-Identifier: MIT
// Converting a stream of lines on two threads, with results written in input order.
#pragma once

#include "line_io.h"
#include "options.h"

namespace base50::cli {

struct StreamOutcome {
    bool allConverted = true;  // false if any item failed
    int readError = 0;         // errno of a failed read, which ended the input early
};

// Converts every line of `input`. Each thread in turn reads a block of lines, converts it, and
// writes its results when the blocks before it are written, so reading, converting and writing
// overlap. Stops early at the first error writing `results`. `blockSize` is for tests.
StreamOutcome ConvertStream(const Options& options, int input, Output& results, Output& messages,
                            std::size_t blockSize = LineBlockReader::kDefaultBlockSize);

}  // namespace base50::cli
