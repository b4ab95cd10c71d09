// SPDX-License-Identifier: MIT
// One item (a number or a code) by the rules the options pick, and the message when it gives no
// result. The rules and their words are the library's; a line without its field is the CLI's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "batch.hpp"
#include "conversion.hpp"
#include "options.h"

namespace base50_internal::cli {

// Why an item gave no result: a refusal of the library's rules, or the line has no field N.
struct Problem {
    std::optional<base50_status> refusal;  // none for a line without its field
    static Problem Refused(base50_status status) { return {status}; }
    static Problem NoField() { return {}; }
    bool operator==(const Problem&) const = default;
};

// What the message says after "base50-cli: line N: ", quoting the item (cut to 40 characters):
//   not a decimal number: '12a'     too big for 8 symbols: '39062500000000'     no field 2
std::string ProblemMessage(Problem problem, std::string_view item, const Options& options);

// The rule set and direction the options pick.
inline RuleSet RulesOf(const Options& options) { return options.lenient ? RuleSet::Total : RuleSet::Exact; }
inline Direction DirectionOf(const Options& options) {
    return options.verb == Verb::Encode ? Direction::Encode : Direction::Decode;
}

// Room for the longest result in either encoding, and its newline.
inline constexpr std::size_t kResultLineRoom = 2 * kNumberRoom + 1;
static_assert(kNumberRoom >= 2 * CodeLength);

// Writes the result of one single-byte item at `out` (kResultLineRoom bytes), as single-byte
// text, and returns its end; or returns `out` and sets `problem`.
char* ConvertItemText(const Options& options, std::string_view text, char* out, std::optional<Problem>& problem);

// The result [result, end) rewritten in place in the options' encoding; its new end.
char* InOutputEncoding(const Options& options, char* result, char* end);

}  // namespace base50_internal::cli
