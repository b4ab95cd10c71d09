// SPDX-License-Identifier: MIT
// Parsing base50-cli's arguments: GNU-style options, read here rather than by the system's
// getopt_long, whose wording and program name differ from one system to another.
#include "options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace base50_internal::cli {
namespace {

// Turns the argument words into an Options, or into the text of the first error. ParseArguments
// walks the words once: option words go to ReadLong or ReadShort, which look names up in one table
// and record what was given, and Apply then checks the values and sets the fields. The remaining
// words are collected, the first becoming the verb and the others the operands. The readers share
// a cursor with the main loop, so a value they take from the next word is not read again as a verb
// or operand. The helpers report errors as strings, where an empty one means success.
enum class Takes { Nothing, Value, OptionalValue };  // an optional value only as "--name=value"
// Apply switches on these without a default, so a new option needs a case there as well as a row
// in the table.
enum class Id { Delimiter, Encoding, Field, Header, Help, Lenient, Strict, Version };

struct KnownOption {
    std::string_view name;
    // Rows without a short form hold 0, which ReadShort must never match.
    char letter;  // 0: no short form
    Takes takes;
    Id id;
};

// In the order an ambiguous abbreviation lists them.
constexpr KnownOption kKnownOptions[] = {
    {"delimiter", 'd', Takes::Value, Id::Delimiter}, {"encoding", 0, Takes::Value, Id::Encoding},
    {"field", 'f', Takes::Value, Id::Field},         {"header", 0, Takes::OptionalValue, Id::Header},
    {"help", 'h', Takes::Nothing, Id::Help},         {"lenient", 0, Takes::Nothing, Id::Lenient},
    {"strict", 0, Takes::Nothing, Id::Strict},       {"version", 0, Takes::Nothing, Id::Version},
};

// An option as given, with its value if it has one.
struct Given {
    // Points into kKnownOptions, which lives as long as the program.
    const KnownOption* known;
    // No value differs from an empty one: "--header" has none and means one line, while
    // "--header=" has "" and is refused.
    std::optional<std::string> value;
};

// The words of the command line, and the next one to read.
struct Words {
    // A reference, so the vector must outlive this cursor; `next` equal to its size means no word
    // is left.
    const std::vector<std::string>& all;
    std::size_t next = 0;
};

// "--name", "--name=value" or "--name value": an exact name, or the start of only one name.
// Returns what is wrong, or nothing.
std::string ReadLong(std::string_view text, Words& words, std::vector<Given>& given) {
    // Without '=', find gives npos and the name is the whole text; "field=2" gives "field".
    const std::string_view name = text.substr(0, text.find('='));
    std::vector<const KnownOption*> matches;
    for (const KnownOption& known : kKnownOptions) {
        if (known.name == name) {
            // An exact name drops the longer names collected so far, so an option stays reachable
            // even if its name starts another one.
            matches = {&known};
            break;
        }
        // An empty name, as in "--=x", starts all the names and so ends up ambiguous.
        if (known.name.starts_with(name)) matches.push_back(&known);
    }
    if (matches.empty()) return "unrecognized option '--" + std::string(text) + "'";
    if (matches.size() > 1) {
        std::string error = "option '--" + std::string(text) + "' is ambiguous; possibilities:";
        for (const KnownOption* match : matches) error += " '--" + std::string(match->name) + "'";
        return error;
    }
    const KnownOption& known = *matches.front();
    // The name is shorter than the text only if there was an '='. What follows it is the value,
    // possibly empty.
    if (name.size() < text.size()) {
        if (known.takes == Takes::Nothing)
            return "option '--" + std::string(known.name) + "' doesn't allow an argument";
        given.push_back({&known, std::string(text.substr(name.size() + 1))});
    } else if (known.takes == Takes::Value) {
        if (words.next == words.all.size()) return "option '--" + std::string(known.name) + "' requires an argument";
        // The next word is taken whatever it looks like, even with a leading '-'.
        given.push_back({&known, words.all[words.next++]});
    } else {
        // An optional value is not looked for in the next word: in "--header 3", the 3 stays a
        // verb or operand.
        given.push_back({&known, std::nullopt});
    }
    return {};
}

// "-h", grouped letters "-hf2", or a letter with its value next: "-f 2".
std::string ReadShort(std::string_view letters, Words& words, std::vector<Given>& given) {
    // In "hf2", h is recorded without a value, then f takes the rest, "2", and ends the loop.
    for (std::size_t at = 0; at < letters.size(); ++at) {
        const char letter = letters[at];
        // The test for 0 keeps a NUL character from matching a row that has no short form.
        const auto* known =
            std::find_if(std::begin(kKnownOptions), std::end(kKnownOptions),
                         [&](const KnownOption& option) { return letter != 0 && option.letter == letter; });
        if (known == std::end(kKnownOptions)) return "invalid option -- '" + std::string(1, letter) + "'";
        if (known->takes == Takes::Nothing) {
            given.push_back({known, std::nullopt});
        } else if (at + 1 < letters.size()) {
            // The rest of the word is the value even if it spells other options: "-fh" gives field
            // the value "h", which Apply refuses.
            given.push_back({known, std::string(letters.substr(at + 1))});
            break;
        } else if (words.next < words.all.size()) {
            given.push_back({known, words.all[words.next++]});
        } else {
            return "option requires an argument -- '" + std::string(1, letter) + "'";
        }
    }
    return {};
}

std::string Lowercase(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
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

// The whole text must be decimal digits that fit a size_t. "12x" fails because parsing stops at x,
// "+3" and " 3" fail at the first character, and an overflow sets the error. Zero passes, so a
// caller that cannot use it must refuse it.
std::optional<std::size_t> Count(const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

ParseResult Refused(std::string message) { return {std::nullopt, std::move(message)}; }

// Sets what one option says; returns what is wrong with its value, or nothing.
std::string Apply(const Given& given, Options& options) {
    const std::string value = given.value.value_or("");
    switch (given.known->id) {
    case Id::Delimiter:
        // The size is in bytes, so "," passes while an empty value or a multi-byte character is
        // refused.
        if (value.size() != 1) return "the delimiter must be a single character: '" + value + "'";
        options.delimiter = value[0];
        break;
    case Id::Field: {
        const auto field = Count(value);
        // Zero is refused because Options uses field 0 for the whole line.
        if (!field || *field == 0) return "invalid field number: '" + value + "' (fields count from 1)";
        options.field = *field;
        break;
    }
    case Id::Encoding: {
        const auto encoding = EncodingNamed(value);
        if (!encoding) return "unknown encoding '" + value + "' (expected 'utf-8' or 'windows-1252')";
        options.encoding = *encoding;
        break;
    }
    case Id::Header: {
        // "--header=0" is accepted and copies no lines.
        const auto lines = given.value ? Count(value) : std::optional<std::size_t>(1);
        if (!lines) return "invalid number of header lines: '" + value + "'";
        options.headerLines = *lines;
        break;
    }
    case Id::Help: options.help = true; break;
    // Lenient and strict set the same flag, so the later one on the command line wins.
    case Id::Lenient: options.lenient = true; break;
    case Id::Strict: options.lenient = false; break;
    case Id::Version: options.version = true; break;
    }
    return {};
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
    // Being set is enough, even to an empty value.
    const bool optionsFirst = std::getenv("POSIXLY_CORRECT") != nullptr;
    Options options;
    std::vector<std::string> rest;  // the verb and operands, in order
    for (Words words{arguments}; words.next < arguments.size();) {
        const std::string& word = arguments[words.next++];
        // Taken after the increment, so it marks the word following the current one. Use it only
        // before the readers run, as they may move the cursor.
        const auto after = arguments.begin() + static_cast<std::ptrdiff_t>(words.next);
        // Everything after "--" is kept as it is: "encode -- -5" has the operand "-5".
        if (word == "--") {
            rest.insert(rest.end(), after, arguments.end());
            break;
        }
        // An empty word and a lone "-" are not options and are collected here.
        if (word.size() < 2 || word[0] != '-') {
            rest.push_back(word);
            // The first other word then ends the options: in "encode -f2 885", "-f2" becomes an
            // operand.
            if (optionsFirst) {
                rest.insert(rest.end(), after, arguments.end());
                break;
            }
            continue;
        }
        std::vector<Given> given;
        const std::string_view text(word);
        const std::string error =
            text.starts_with("--") ? ReadLong(text.substr(2), words, given) : ReadShort(text.substr(1), words, given);
        // Applied in the order given, so a repeated option keeps its last value: "-f2 -f3"
        // converts field 3.
        for (const Given& option : given)
            if (std::string wrong = Apply(option, options); !wrong.empty()) return Refused(std::move(wrong));
        // "-hq" is refused although h was already applied, since a refusal carries no options.
        if (!error.empty()) return Refused(error);
    }
    // Returns before the verb is checked, so "--help" works alone; a bad option anywhere among
    // those parsed is still reported first.
    if (options.help || options.version) return {options, {}};
    if (rest.empty()) return Refused("missing command 'encode' or 'decode'");
    const std::string& verb = rest.front();
    if (verb != "encode" && verb != "decode")
        return Refused("unknown command '" + verb + "' (expected 'encode' or 'decode')");
    options.verb = verb == "encode" ? Verb::Encode : Verb::Decode;
    // With only a verb this leaves no operands, which makes Run read standard input.
    options.operands.assign(rest.begin() + 1, rest.end());
    return {options, {}};
}

}  // namespace base50_internal::cli
