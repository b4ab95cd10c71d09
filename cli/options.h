// SPDX-License-Identifier: MIT
// The command line of base50-cli: verbs, options and operands, GNU style.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion.hpp"

namespace base50_internal::cli {

// The name the program's messages start with.
inline constexpr const char* kProgramName = "base50-cli";

enum class Verb { Encode, Decode };

struct Options {
    Verb verb = Verb::Encode;
    TextEncoding encoding = TextEncoding::Utf8;
    bool lenient = false;           // the total rules, in place of the exact ones
    std::size_t field = 0;          // the one field of each line to convert, from 1; 0: the whole line
    std::optional<char> delimiter;  // what separates fields; none: runs of blanks
    std::size_t headerLines = 0;    // leading lines copied unchanged
    bool help = false;
    bool version = false;
    std::vector<std::string> operands;  // empty: read standard input
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // what is wrong, when options is empty
};

// Parses GNU style, worded as GNU getopt_long words it, the same on every system: options may
// come before or after the verb (only before it when POSIXLY_CORRECT is set), long ones may be
// abbreviated, short ones grouped, "--" ends them.
//   {"encode", "-f2", "--enc=cp1252", "885"} -> Encode, field 2, Windows1252, operands {"885"}
//   {"encode", "--he"} -> error "option '--he' is ambiguous; possibilities: '--header' '--help'"
ParseResult ParseArguments(const std::vector<std::string>& arguments);

}  // namespace base50_internal::cli
