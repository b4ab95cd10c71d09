// SPDX-License-Identifier: MIT
// base50-cli: converts numbers to base-50 codes and back, from operands or line by line.
#include <base50/base50.h>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "line_conversion.h"
#include "options.h"
#include "output.h"
#include "pipeline.h"
#include "placed_messages.h"
#include "platform.h"

using namespace base50_internal::cli;

namespace {

// Turns the command line into an exit status. main hands the started-up arguments to Run, which
// parses them, prints help or version text when asked, and otherwise converts the operands or,
// with none, standard input. Results go to standard output and messages to standard error, through
// separate Output objects. The helpers that report an error return the status to exit with, so a
// caller can report and stop in one statement. An exception that escapes Run ends in main, which
// reports it without building a string.
constexpr const char* kTryHelp = "Try 'base50-cli --help' for more information.\n";

// The two symbols outside ASCII are spelled as UTF-8 byte escapes. A hex escape swallows all hex
// digits after it, so the character following one must not be 0-9, a-f or A-F, or the literal has
// to be split there.
constexpr const char* kHelp =
    "Usage: base50-cli [OPTION]... encode|decode [ITEM]...\n"
    "Convert decimal numbers to 8-symbol base-50 codes (encode) or codes to numbers (decode).\n"
    "Each ITEM gives one output line; with no ITEM, standard input is read line by line.\n"
    "\n"
    "By default an item must convert exactly both ways: one or more digits (encode) or\n"
    "symbols (decode), blanks around it allowed, with a value below 50^8 = 39062500000000.\n"
    "Any other item is an error: its output stays empty and a message names its line.\n"
    "\n"
    "  -f, --field=N        convert only field N of each line (from 1) and copy the rest\n"
    "  -d, --delimiter=X    fields are separated by the character X (default: blanks)\n"
    "      --header[=N]     copy the first N lines (default 1) unchanged\n"
    "      --lenient        convert every item as the window does: text that is not a\n"
    "                       number gives 00000000, text that is not a code gives -1, a\n"
    "                       big number keeps its last 8 symbols, a long code is rounded\n"
    "      --strict         refuse what does not convert exactly (the default)\n"
    "      --encoding=ENC   utf-8 (the default), where two symbols are written as the\n"
    "                       characters \xC5\x93 and \xC2\xAB; or windows-1252, where every byte is\n"
    "                       taken as it is\n"
    "  -h, --help           display this help and exit\n"
    "      --version        output version information and exit\n"
    "\n"
    "The symbols are 0-9 A-Z ! @ # \xC5\x93 - $ % _ ( ) \xC2\xAB & { }. Some of them, such as\n"
    "$ # ( ) & !, mean something to the shell: quote codes on the command line, as in\n"
    "  base50-cli decode '000J@WZ\xC5\x93' '0(&)'\n"
    "\n"
    "Exit status: 0 if every item converted, 1 if any failed or input or output failed,\n"
    "2 on a usage error.\n"
    "\n"
    "Examples:\n"
    "  base50-cli encode 885 123456789               prints 000000HZ and 000J@WZ\xC5\x93\n"
    "  base50-cli encode < numbers.txt > codes.txt\n"
    "  base50-cli encode -f 2 -d , --header < orders.csv\n";

constexpr const char* kLicence =
    "Copyright (C) 2026 The base50 authors.\n"
    "License MIT: <https://opensource.org/license/mit>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Converts all operands into one Converted before anything is emitted, so a bad operand does not
// stop those after it. The recorded failures hold views into options.operands, which must stay
// unchanged until Emit returns. The result tells only whether the items converted; a write error
// is left in `results` for Run to check.
bool ConvertOperands(const Options& options, Output& results, Output& messages) {
    Converted converted;
    for (const std::string& operand : options.operands) ConvertLine(options, operand, converted);
    Emit(converted, options, "item", 1, results, messages);
    return converted.failures.empty();
}

// Writes a message of the program's own to standard error.
void Say(const std::string& message) {
    // Whether this write succeeds is not checked, so the exit status does not depend on it.
    Output messages(platform::kStandardError);
    messages.Write(message);
}

// Returns 1, the status for failed items, input or output; usage errors return 2 from Run instead.
int Fail(const std::string& message) {
    Say(std::string(kProgramName) + ": " + message + "\n");
    return 1;
}

// `error` is an errno value. The text from strerror is copied into a string at once, before
// another call can overwrite it.
int Fail(const char* what, int error) { return Fail(std::string(what) + ": " + std::strerror(error)); }

// Writes help or version text; a stdout that cannot take it is an error, as for results.
int PrintText(const std::string& text) {
    Output out(platform::kStandardOutput);
    out.Write(text);
    // The error is read only after the write; 0 means there was none.
    return out.error() != 0 ? Fail("write error", out.error()) : 0;
}

// BASE50_KERNEL names the line kernel to use; one this build or processor lacks falls back to
// the fastest there is, which the user is told of.
void WarnOfUnusedKernel() {
    // An unset or empty variable asks for nothing. The comparison is with the name of the kernel
    // in use and is case-sensitive, so a request that was met stays silent.
    const char* forced = std::getenv("BASE50_KERNEL");
    if (forced == nullptr || *forced == '\0' || std::strcmp(forced, base50_kernel()) == 0) return;
    Say(std::string(kProgramName) + ": warning: BASE50_KERNEL=" + forced + " is no kernel this processor runs; using " +
        base50_kernel() + "\n");
}

int Run(const std::vector<std::string>& arguments) {
    const ParseResult parsed = ParseArguments(arguments);
    if (!parsed.options) {
        Say(std::string(kProgramName) + ": " + parsed.error + "\n" + kTryHelp);
        return 2;
    }
    // A copy, because the operands are rewritten below and `parsed` is const.
    Options options = *parsed.options;
    // Help comes before the kernel warning, and wins over --version when both are given.
    if (options.help) return PrintText(kHelp);
    WarnOfUnusedKernel();
    if (options.version)
        return PrintText(std::string(kProgramName) + " (base50) " + base50_version() +
                         "\nLine kernel: " + base50_kernel() + "\n" + kLicence);
    // Must come before the conversion, which reads operand bytes in options.encoding and keeps
    // views of these strings.
    for (std::string& operand : options.operands) operand = platform::OperandIn(std::move(operand), options.encoding);

    Output results(platform::kStandardOutput, options.encoding);
    Output messages(platform::kStandardError, options.encoding);
    InputOutcome outcome;
    // The thread count matters only for standard input; operands are converted on this thread.
    if (options.operands.empty())
        outcome = ConvertInput(options, platform::kStandardInput, results, messages,
                               {.threads = ConvertingThreads(platform::ProcessorsAvailable())});
    else
        outcome.allConverted = ConvertOperands(options, results, messages);
    // Only one of these errors is reported, a write error before a read error. Failed items need
    // no further message here, just status 1.
    if (results.error() != 0) return Fail("write error", results.error());
    if (outcome.readError != 0) return Fail("read error", outcome.readError);
    return outcome.allConverted ? 0 : 1;
}

// The message of a run ended by what it cannot recover from, written without allocating, as
// memory may have run out.
int FailWithoutAllocating(const char* what) {
    // Written piece by piece, because joining the parts as Fail does would allocate and could
    // throw again inside the handler.
    for (const char* part : {kProgramName, ": ", what, "\n"})
        platform::WriteWithoutAllocating(platform::kStandardError, part);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever cannot be recovered from (no memory, no thread) ends the run with a message.
    try {
        // StartUp is called inside the try, so what it throws is reported too.
        return Run(platform::StartUp(argc, argv));
    } catch (const std::bad_alloc&) {
        // This handler has to precede the one for std::exception, the base class of
        // std::bad_alloc, or it would not be reached.
        return FailWithoutAllocating("memory exhausted");
    } catch (const std::exception& error) {
        return FailWithoutAllocating(error.what());
    } catch (...) {
        return FailWithoutAllocating("unexpected failure");
    }
}
