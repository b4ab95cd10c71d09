// SPDX-License-Identifier: MIT
// Converting all of standard input on two threads, with results written in input order.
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

// Converts every line of `input`. Each thread in turn reads a block of lines, converts it, and
// writes its results when the blocks before it are written, so reading, converting and writing
// overlap. Stops early at the first error writing `results`. `blockSize` is for tests.
InputOutcome ConvertInput(const Options& options, int input, Output& results, Output& messages,
                          std::size_t blockSize = LineBlockReader::kDefaultBlockSize);

}  // namespace base50_internal::cli
