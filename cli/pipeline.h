// Converting a stream of lines on two threads, with results written in input order.
#pragma once

#include "io.h"
#include "options.h"

namespace base50::cli {

// Converts every line of `input`. Each thread in turn reads a block of lines, converts it, and
// writes its results when the blocks before it are written, so reading, converting and writing
// overlap. Returns false if any item failed or the input could not be read.
bool ConvertStream(const Options& options, int input, Output& results, Output& messages);

}  // namespace base50::cli
