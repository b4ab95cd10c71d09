// SPDX-License-Identifier: MIT
// Fuzzes base50-cli's stream: any bytes, written into a pipe in chunks of any size and read in
// blocks of any size, give one result line per input line, in order, each what the library
// gives for that line, and a message naming each line that failed.
// Input: an options byte (bit 0 decode, bit 1 windows-1252, bit 2 strict), the block size, the
// chunk size, then the stream.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>

#include "pipeline.h"
#include "properties.h"
#include "text_encoding.h"

namespace {

using namespace base50;
using namespace base50::cli;

struct Expected {
    std::string out;
    std::string err;
};

std::string SymbolsAsUtf8(std::string_view text) {
    std::string utf8;
    for (const char byte : text) utf8 += byte == '\x9C' ? "\xC5\x93" : byte == '\xAB' ? "\xC2\xAB" : std::string(1, byte);
    return utf8;
}

void ExpectLine(const Options& options, std::string_view line, std::size_t number, Expected& expected) {
    const bool utf8 = options.encoding == TextEncoding::Utf8;
    const bool encode = options.verb == Verb::Encode;
    std::string scratch;
    const std::string_view text = utf8 ? Utf8ToSingleByte(line, scratch) : line;
    std::string result;
    std::string failure;
    if (options.strict && !(encode ? IsDigitText(text) : IsCodeText(text))) {
        failure = encode ? kNotANumber : kNotACode;
    } else {
        try {
            result = encode ? EncodeNumberText(text) : DecodeCodeText(text);
        } catch (const FloatingPointError& error) {
            failure = error.what();
        }
    }
    if (failure.empty()) {
        expected.out += (utf8 ? SymbolsAsUtf8(result) : result) + "\n";
    } else {
        expected.out += "\n";
        expected.err += "base50-cli: line " + std::to_string(number) + ": " + failure + "\n";
    }
}

// Lines end at LF, a CR before it is not part of the line, and a last line may lack its LF.
Expected ExpectStream(const Options& options, std::string_view input) {
    Expected expected;
    for (std::size_t number = 1; !input.empty(); ++number) {
        const std::size_t newline = input.find('\n');
        std::string_view line = input.substr(0, newline);
        if (newline != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        ExpectLine(options, line, number, expected);
        input.remove_prefix(newline == std::string_view::npos ? input.size() : newline + 1);
    }
    return expected;
}

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    Options options;
    options.verb = (data[0] & 1) != 0 ? Verb::Decode : Verb::Encode;
    options.encoding = (data[0] & 2) != 0 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
    options.strict = (data[0] & 4) != 0;
    const std::size_t blockSize = 1 + data[1] % 64;
    const std::size_t chunkSize = 1 + data[2];
    const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);

    int pipeEnds[2];
    Require(::pipe(pipeEnds) == 0, "a pipe", input);
    std::thread writer([&] {
        for (std::string_view rest = input; !rest.empty();) {
            const ssize_t written = ::write(pipeEnds[1], rest.data(), std::min(rest.size(), chunkSize));
            if (written <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        ::close(pipeEnds[1]);
    });
    const int out = ::memfd_create("out", 0);
    const int err = ::memfd_create("err", 0);
    Output results(out);
    Output messages(err);
    const StreamOutcome outcome = ConvertStream(options, pipeEnds[0], results, messages, blockSize);
    writer.join();
    ::close(pipeEnds[0]);

    const Expected expected = ExpectStream(options, input);
    Require(ReadAll(out) == expected.out, "one result line per input line, as the library gives it", input);
    Require(ReadAll(err) == expected.err, "a message for each failed line, naming it", input);
    Require(outcome.allConverted == expected.err.empty() && outcome.readError == 0, "the outcome", input);
    ::close(out);
    ::close(err);
    return 0;
}
