// SPDX-License-Identifier: MIT
// The command line of base50-cli: verbs, options and operands, GNU style.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace base50::cli {

enum class Verb { Encode, Decode };
enum class TextEncoding { Utf8, Windows1252 };

struct Options {
    Verb verb = Verb::Encode;
    TextEncoding encoding = TextEncoding::Utf8;
    bool strict = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> operands;  // empty: read standard input
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

// Options may come before or after the verb; "--" ends them.
ParseResult ParseArguments(const std::vector<std::string>& arguments);

}  // namespace base50::cli
