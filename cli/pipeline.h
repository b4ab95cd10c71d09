// SPDX-License-Identifier: MIT
// Converting all of standard input on several threads, with results written in input order.
#pragma once

#include <cstddef>

#include "block_reader.h"
#include "options.h"
#include "output.h"

namespace base50_internal::cli {

struct InputOutcome {
    bool allConverted = true;  // false if any item failed
    int readError = 0;         // errno of a failed read, which ended the input early
};

// How the input is shared out: blocks of `blockSize` bytes (other sizes are for tests), taken in
// turn by `threads` threads.
struct InputSharing {
    std::size_t threads = 2;
    std::size_t blockSize = LineBlockReader::kDefaultBlockSize;
};

// The converting threads worth running with `processors` processors to run on.
std::size_t ConvertingThreads(std::size_t processors);

// Converts every line of `input`. Each thread in turn reads a block of lines, converts it, and
// writes its results when the blocks before it are written, so reading, converting and writing
// overlap. Stops early at the first error writing `results`. Runs on fewer threads when the
// system gives no more.
InputOutcome ConvertInput(const Options& options, int input, Output& results, Output& messages,
                          const InputSharing& sharing);

}  // namespace base50_internal::cli
