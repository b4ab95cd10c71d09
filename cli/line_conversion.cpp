// SPDX-License-Identifier: MIT
// One line in, one output line out; an item that gives no result is recorded as a failure of its line.
#include "line_conversion.h"

#include <algorithm>

#include "fields.h"
#include "text_encoding.hpp"

namespace base50_internal::cli {
namespace {

// Appends the result of the item `raw` (in the options' encoding) to the output, or nothing.
std::optional<Problem> AppendItem(const Options& options, std::string_view raw, Converted& into) {
    const bool utf8 = options.encoding == TextEncoding::Utf8;
    char* const out = into.output.Reserve(kResultLineRoom);
    std::optional<Problem> problem;
    char* const end = ConvertItemText(options, utf8 ? Utf8ToSingleByte(raw, into.scratch) : raw, out, problem);
    into.output.Commit(problem ? out : InOutputEncoding(options, out, end));
    return problem;
}

void EndLine(Converted& into, std::optional<Problem> problem, std::string_view item) {
    into.output.Append("\n");
    if (problem) into.failures.push_back({into.lines, into.output.view().size(), *problem, item});
    ++into.lines;
}

// Converts the lines at the start of `lines` that have the common shape, straight into the
// output, and drops them from `lines`; those take most of any real input.
void ConvertLeadingCommonLines(const Options& options, std::string_view& lines, Converted& into) {
    constexpr std::size_t kLinesPerRun = 4096;
    const SymbolBytes form = options.encoding == TextEncoding::Utf8 ? SymbolBytes::Utf8 : SymbolBytes::SingleByte;
    const auto convert = options.verb == Verb::Encode ? EncodeCommonLines : DecodeCommonLines;
    for (;;) {
        char* const out = into.output.Reserve(CommonLinesRoom(kLinesPerRun));
        const CommonLines run = convert(lines, kLinesPerRun, form, out);
        into.output.Commit(out + run.written);
        into.lines += run.lines;
        lines.remove_prefix(run.consumed);
        if (run.lines < kLinesPerRun) return;
    }
}

}  // namespace

void Converted::Clear() {
    output.Clear();
    failures.clear();
    lines = 0;
}

void ConvertLine(const Options& options, std::string_view line, Converted& into) {
    if (options.field == 0) {
        const std::optional<Problem> problem = AppendItem(options, line, into);
        EndLine(into, problem, line);
        return;
    }
    const FieldSplit split = FindField(line, options.field, options.delimiter);
    if (!split.found) {  // copied unchanged: an error unless lenient
        into.output.Append(line);
        EndLine(into, options.lenient ? std::nullopt : std::optional(Problem::NoField()), {});
        return;
    }
    into.output.Append(split.before);
    const std::optional<Problem> problem = AppendItem(options, split.field, into);
    into.output.Append(split.after);
    EndLine(into, problem, split.field);
}

void ConvertLines(const Options& options, std::string_view lines, std::size_t headerLines, Converted& into) {
    while (!lines.empty()) {
        if (headerLines == 0 && options.field == 0) {
            ConvertLeadingCommonLines(options, lines, into);
            if (lines.empty()) return;
        }
        const std::size_t newline = lines.find('\n');
        std::size_t length = newline == std::string_view::npos ? lines.size() : newline;
        const std::size_t consumed = newline == std::string_view::npos ? length : length + 1;
        if (newline != std::string_view::npos && length > 0 && lines[length - 1] == '\r') --length;
        if (headerLines > 0) {
            --headerLines;
            into.output.Append(lines.substr(0, length));
            EndLine(into, std::nullopt, {});
        } else {
            ConvertLine(options, lines.substr(0, length), into);
        }
        lines.remove_prefix(consumed);
    }
}

}  // namespace base50_internal::cli
