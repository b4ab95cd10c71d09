// SPDX-License-Identifier: MIT
// One item by the library's rules, and the messages of an item that gives no result.
#include "item.h"

#include "text_encoding.hpp"

namespace base50_internal::cli {

char* ConvertItemText(const Options& options, std::string_view text, char* out, std::optional<Problem>& problem) {
    const Result result = Convert(DirectionOf(options), RulesOf(options), text, out);
    if (result.ok()) return out + result.length;
    problem = Problem::Refused(result.status);
    return out;
}

char* InOutputEncoding(const Options& options, char* result, char* end) {
    if (options.encoding == TextEncoding::Utf8 && options.verb == Verb::Encode)
        return result + SymbolsToUtf8InPlace(result, CodeLength);
    return end;
}

std::string ProblemMessage(Problem problem, std::string_view item, const Options& options) {
    if (!problem.refusal) return "no field " + std::to_string(options.field);
    return MessageText(*problem.refusal, item, options.encoding);
}

}  // namespace base50_internal::cli
