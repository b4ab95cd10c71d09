// SPDX-License-Identifier: MIT
// base50-cli: converts numbers to base-50 codes and back, from operands or line by line.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "batch.h"
#include "options.h"
#include "io.h"
#include "pipeline.h"

using namespace base50::cli;

namespace {

constexpr const char* kProgram = "base50-cli";
constexpr const char* kVersion = BASE50_VERSION;

constexpr const char* kUsage =
    "Usage: base50-cli [OPTION]... encode|decode [ITEM]...\n"
    "Try 'base50-cli --help' for more information.\n";

constexpr const char* kHelp =
    "Usage: base50-cli [OPTION]... encode|decode [ITEM]...\n"
    "Convert decimal numbers to 8-symbol base-50 codes (encode) or codes to numbers (decode).\n"
    "Each ITEM gives one result line; with no ITEM, standard input is read one item per line.\n"
    "\n"
    "  encode              number -> code; text that is not plain digits gives 00000000\n"
    "  decode              code -> number; text that is not plain symbols gives -1\n"
    "      --strict        report items that are not plain digits or plain symbols as errors\n"
    "      --encoding=ENC  text encoding of input and output: utf-8 (default), where the\n"
    "                      symbols 0x9C and 0xAB are written as U+0153 and U+00AB, or\n"
    "                      windows-1252, where every byte is taken as it is\n"
    "  -h, --help          display this help and exit\n"
    "      --version       output version information and exit\n"
    "\n"
    "An item that fails gives an empty result line and a message on standard error.\n"
    "Exit status: 0 if all items converted, 1 if any failed or input or output failed,\n"
    "2 on a usage error.\n"
    "\n"
    "Examples:\n"
    "  base50-cli encode 885              prints 000000HZ\n"
    "  base50-cli decode 000J@WZœ         prints 123456789\n"
    "  base50-cli encode < numbers.txt > codes.txt\n";

bool ConvertOperands(const Options& options, Output& results, Output& messages) {
    Converted converted;
    for (const std::string& operand : options.operands) ConvertItem(options, operand, converted);
    Emit(converted, "item", 1, results, messages);
    return converted.failures.empty();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return 1;
}

int Fail(const char* what, int error) { return Fail(std::string(what) + ": " + std::strerror(error)); }

// Writes help or version text; a stdout that cannot take it is an error, as for results.
int PrintText(const std::string& text) {
    Output out(STDOUT_FILENO);
    out.Write(text);
    return out.error() != 0 ? Fail("write error", out.error()) : 0;
}

int Run(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseArguments(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s\n%s", kProgram, parsed.error.c_str(), kUsage);
        return 2;
    }
    const Options& options = *parsed.options;
    if (options.help) return PrintText(kHelp);
    if (options.version) return PrintText(std::string(kProgram) + " " + kVersion + "\n");

    Output results(STDOUT_FILENO);
    Output messages(STDERR_FILENO);
    StreamOutcome outcome;
    if (options.operands.empty())
        outcome = ConvertStream(options, STDIN_FILENO, results, messages);
    else
        outcome.allConverted = ConvertOperands(options, results, messages);
    if (results.error() != 0) return Fail("write error", results.error());
    if (outcome.readError != 0) return Fail("read error", outcome.readError);
    return outcome.allConverted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever cannot be recovered from (no memory, no thread) ends the run with a message.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return Fail("memory exhausted");
    } catch (const std::exception& error) {
        return Fail(error.what());
    } catch (...) {
        return Fail("unexpected failure");
    }
}
