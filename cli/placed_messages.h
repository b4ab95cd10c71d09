// SPDX-License-Identifier: MIT
// A batch's results written with each failure's message placed right after its line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "line_conversion.h"
#include "options.h"
#include "output.h"

namespace base50_internal::cli {

// Writes a batch's output, each failure's message going to `messages` right after its line:
//   base50-cli: line 7: not a decimal number: '12a'
void Emit(const Converted& batch, const Options& options, std::string_view place, std::size_t firstNumber,
          Output& results, Output& messages);

// One failure's message, with its place: "base50-cli: line 7: ...\n".
std::string PlacedMessage(std::string_view place, std::size_t number, std::string_view message);

}  // namespace base50_internal::cli
