// SPDX-License-Identifier: MIT
// Fuzzes base50-cli's stream: any bytes, written into a pipe in chunks of any size and read in
// blocks of any size, give the output and messages that converting the same input as one block
// gives: one output line per input line, in order, and a message naming each line that failed.
// Lines longer than a block are converted in pieces, so this checks that against the direct way;
// and the block's output is that of each line converted on its own by the general rules.
// Input: an options byte (bit 0 decode, bit 1 windows-1252, bit 2 lenient, bits 3-4 the column
// mode, bits 5-6 header lines), the block size, the chunk size, then the stream.
#ifdef _WIN32
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <io.h>
#else
#include <sys/mman.h>
#endif
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>

#include "pipeline.h"
#include "placed_messages.h"
#include "properties.h"

namespace {

// A pipe, and a file that goes away when closed: on Windows the C runtime's binary pipe and a
// temporary file, so that the replays run there too.
#ifdef _WIN32
int MakePipe(int ends[2]) { return ::_pipe(ends, 1 << 16, _O_BINARY); }

int ScratchFile() {
    char* name = ::_tempnam(nullptr, "base50-");
    const int fd = ::_open(name, _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY, _S_IREAD | _S_IWRITE);
    std::free(name);
    return fd;
}
#else
int MakePipe(int ends[2]) { return ::pipe(ends); }

int ScratchFile() { return ::memfd_create("stream", 0); }
#endif

using namespace base50_internal;
using namespace base50_internal::cli;

Options OptionsFrom(std::uint8_t bits) {
    Options options;
    options.verb = (bits & 1) != 0 ? Verb::Decode : Verb::Encode;
    options.encoding = (bits & 2) != 0 ? TextEncoding::Windows1252 : TextEncoding::Utf8;
    options.lenient = (bits & 4) != 0;
    switch ((bits >> 3) & 3) {
    case 1: options.field = 2; break;
    case 2: options.field = 1, options.delimiter = ','; break;
    case 3: options.field = 3, options.delimiter = ' '; break;
    default: break;
    }
    options.headerLines = (bits >> 5) & 3;
    return options;
}

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

// The input without a UTF-8 byte-order mark, which the stream skips.
std::string_view WithoutMark(const Options& options, std::string_view input) {
    if (options.encoding == TextEncoding::Utf8 && input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);
    return input;
}

// The same input converted as one block, as a reference; returns its output.
std::string ConvertWhole(const Options& options, std::string_view input, int out, int err) {
    Converted converted;
    ConvertLines(options, WithoutMark(options, input), options.headerLines, converted);
    Output results(out);
    Output messages(err);
    Emit(converted, options, "line", 1, results, messages);
    return std::string(converted.output.view());
}

// Each line converted on its own by the general rules, which the block's common lines skip.
std::string ConvertEachLine(const Options& options, std::string_view input) {
    Converted converted;
    std::size_t headerLines = options.headerLines;
    for (input = WithoutMark(options, input); !input.empty();) {
        const std::size_t newline = input.find('\n');
        std::string_view line = input.substr(0, newline);
        input.remove_prefix(newline == std::string_view::npos ? input.size() : newline + 1);
        if (newline != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        if (headerLines > 0) {
            --headerLines;
            converted.output.Append(line);
            converted.output.Append("\n");
        } else {
            ConvertLine(options, line, converted);
        }
    }
    return std::string(converted.output.view());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const Options options = OptionsFrom(data[0]);
    const std::size_t blockSize = 1 + data[1] % 64;
    const std::size_t chunkSize = 1 + data[2];
    const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);

    int pipeEnds[2];
    Require(MakePipe(pipeEnds) == 0, "a pipe", input);
    std::thread writer([&] {
        for (std::string_view rest = input; !rest.empty();) {
            const ssize_t written =
                ::write(pipeEnds[1], rest.data(), static_cast<unsigned>(std::min(rest.size(), chunkSize)));
            if (written <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        ::close(pipeEnds[1]);
    });
    const int out = ScratchFile(), err = ScratchFile();
    Output results(out);
    Output messages(err);
    const InputOutcome outcome = ConvertInput(options, pipeEnds[0], results, messages, {.blockSize = blockSize});
    writer.join();
    ::close(pipeEnds[0]);

    const int expectedOut = ScratchFile(), expectedErr = ScratchFile();
    const std::string whole = ConvertWhole(options, input, expectedOut, expectedErr);
    Require(whole == ConvertEachLine(options, input), "the output of each line converted on its own", input);
    const std::string wantedErr = ReadAll(expectedErr);
    Require(ReadAll(out) == ReadAll(expectedOut), "the output of the input converted as one block", input);
    Require(ReadAll(err) == wantedErr, "a message for each failed line, naming it", input);
    Require(outcome.allConverted == wantedErr.empty() && outcome.readError == 0, "the outcome", input);
    for (const int fd : {out, err, expectedOut, expectedErr}) ::close(fd);
    return 0;
}
