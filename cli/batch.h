// Converting items one by one into result lines, as base50-cli does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "options.h"

namespace base50::cli {

// Converts one item and appends its result and a newline to `out`. On failure appends only
// the newline, so result lines stay aligned with items, and returns the message.
// `scratch` is reused between calls to avoid allocating per item.
std::optional<std::string> ConvertItem(const Options& options, std::string_view item, std::string& scratch,
                                       std::string& out);

}  // namespace base50::cli
