// SPDX-License-Identifier: MIT
// Results and messages in order: a message goes out once the results up to its line have.
#include "placed_messages.h"

namespace base50_internal::cli {

std::string PlacedMessage(std::string_view place, std::size_t number, std::string_view message) {
    return std::string(kProgramName) + ": " + std::string(place) + " " + std::to_string(number) + ": " +
           std::string(message) + "\n";
}

void Emit(const Converted& batch, const Options& options, std::string_view place, std::size_t firstNumber,
          Output& results, Output& messages) {
    const std::string_view output = batch.output.view();
    std::size_t written = 0;
    for (const Failure& failure : batch.failures) {
        results.Write(output.substr(written, failure.outputEnd - written));
        written = failure.outputEnd;
        messages.Write(
            PlacedMessage(place, firstNumber + failure.line, ProblemMessage(failure.problem, failure.item, options)));
    }
    results.Write(output.substr(written));
}

}  // namespace base50_internal::cli
