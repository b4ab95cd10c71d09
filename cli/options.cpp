// SPDX-License-Identifier: MIT
// Parsing base50-cli's arguments with the system's getopt_long.
#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace base50::cli {
namespace {

enum LongOnly { kEncoding = 256, kHeader, kLenient, kStrict, kVersion };

constexpr option kLongOptions[] = {
    {"delimiter", required_argument, nullptr, 'd'},
    {"encoding", required_argument, nullptr, kEncoding},
    {"field", required_argument, nullptr, 'f'},
    {"header", optional_argument, nullptr, kHeader},
    {"help", no_argument, nullptr, 'h'},
    {"lenient", no_argument, nullptr, kLenient},
    {"strict", no_argument, nullptr, kStrict},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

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

std::optional<std::size_t> Count(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

ParseResult Refused(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
    // getopt_long permutes its argv and names the program by argv[0] in its messages.
    std::vector<std::string> storage = {kProgramName};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    Options options;
    optind = 0;  // a fresh scan, for every call
    for (int choice; (choice = getopt_long(argc, argv.data(), "d:f:h", kLongOptions, nullptr)) != -1;) {
        const std::string value = optarg != nullptr ? optarg : "";
        switch (choice) {
        case 'd':
            if (value.size() != 1) return Refused("the delimiter must be a single character: '" + value + "'");
            options.delimiter = value[0];
            break;
        case 'f': {
            const auto field = Count(value);
            if (!field || *field == 0) return Refused("invalid field number: '" + value + "' (fields count from 1)");
            options.field = *field;
            break;
        }
        case kEncoding: {
            const auto encoding = EncodingNamed(value);
            if (!encoding) return Refused("unknown encoding '" + value + "' (expected 'utf-8' or 'windows-1252')");
            options.encoding = *encoding;
            break;
        }
        case kHeader: {
            const auto lines = optarg != nullptr ? Count(value) : std::optional<std::size_t>(1);
            if (!lines) return Refused("invalid number of header lines: '" + value + "'");
            options.headerLines = *lines;
            break;
        }
        case 'h': options.help = true; break;
        case kLenient: options.lenient = true; break;
        case kStrict: options.lenient = false; break;
        case kVersion: options.version = true; break;
        default: return Refused("");  // getopt_long has said what is wrong
        }
    }
    if (options.help || options.version) return {options, {}};
    if (optind == argc) return Refused("missing command 'encode' or 'decode'");
    const std::string verb = argv[static_cast<std::size_t>(optind)];
    if (verb != "encode" && verb != "decode")
        return Refused("unknown command '" + verb + "' (expected 'encode' or 'decode')");
    options.verb = verb == "encode" ? Verb::Encode : Verb::Decode;
    options.operands.assign(argv.begin() + optind + 1, argv.begin() + argc);
    return {options, {}};
}

}  // namespace base50::cli
