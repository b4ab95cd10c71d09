// SPDX-License-Identifier: MIT
// Parsing base50-cli's arguments.
#include "options.h"

#include <algorithm>
#include <cctype>

namespace base50::cli {
namespace {

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<TextEncoding> EncodingNamed(const std::string& name) {
    const std::string lower = Lowercase(name);
    if (lower == "utf-8" || lower == "utf8") return TextEncoding::Utf8;
    if (lower == "windows-1252" || lower == "cp1252") return TextEncoding::Windows1252;
    return std::nullopt;
}

ParseResult Failure(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
    Options options;
    bool have_verb = false;
    bool options_ended = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool is_option = !options_ended && argument.size() > 1 && argument[0] == '-';
        if (!is_option) {
            if (have_verb) {
                options.operands.push_back(argument);
            } else if (argument == "encode" || argument == "decode") {
                options.verb = argument == "encode" ? Verb::Encode : Verb::Decode;
                have_verb = true;
            } else {
                return Failure("unknown command '" + argument + "' (expected 'encode' or 'decode')");
            }
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--strict") {
            options.strict = true;
        } else if (argument == "--encoding" || argument.rfind("--encoding=", 0) == 0) {
            std::string name;
            if (argument == "--encoding") {
                if (index + 1 == arguments.size()) return Failure("option '--encoding' needs a value");
                name = arguments[++index];
            } else {
                name = argument.substr(std::string("--encoding=").size());
            }
            const auto encoding = EncodingNamed(name);
            if (!encoding) return Failure("unknown encoding '" + name + "' (expected 'utf-8' or 'windows-1252')");
            options.encoding = *encoding;
        } else {
            return Failure("unrecognized option '" + argument + "'");
        }
    }
    if (!have_verb && !options.help && !options.version) return Failure("missing command 'encode' or 'decode'");
    return {options, {}};
}

}  // namespace base50::cli
