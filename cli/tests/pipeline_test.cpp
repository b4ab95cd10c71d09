// SPDX-License-Identifier: MIT
// All of an input shared out in small blocks to one thread or many: results, messages and line
// numbers come out in input order, lines longer than a block among them.
#include "pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "total_rules.h"

using namespace base50_internal::cli;

namespace {

std::FILE* FileHolding(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return nullptr;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    std::rewind(file);
    return file;
}

std::string ContentsOf(std::FILE* file) {
    std::rewind(file);
    std::string bytes;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
    return bytes;
}

struct Converted {
    std::string results;
    std::string messages;
    bool allConverted = false;
};

Converted ConvertFile(const std::string& input, const Options& options, const InputSharing& sharing) {
    std::FILE* in = FileHolding(input);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (in == nullptr || out == nullptr || err == nullptr) return {"no temporary file", "", false};
    Converted converted;
    {
        Output results(fileno(out)), messages(fileno(err));
        converted.allConverted = ConvertInput(options, fileno(in), results, messages, sharing).allConverted;
    }
    converted.results = ContentsOf(out);
    converted.messages = ContentsOf(err);
    for (std::FILE* file : {in, out, err}) std::fclose(file);
    return converted;
}

}  // namespace

TEST(ConvertInput, KeepsInputOrderOnAnyNumberOfThreads) {
    Options options;  // encode the whole line, in the single bytes the library's own results have
    options.lenient = true;
    options.encoding = base50_internal::TextEncoding::Windows1252;
    std::string input, expected, messages;
    for (int line = 1; line <= 20'000; ++line) {
        std::string number = std::to_string(static_cast<unsigned long long>(line) * 7919);
        if (line % 997 == 0) number = std::string(310, '9');             // refused: a message
        if (line % 1'499 == 0) number = std::string(700, '0') + number;  // longer than a block
        input += number + (line % 3 == 0 ? "\r\n" : "\n");
        expected += Total(base50_internal::Direction::Encode, number) + "\n";
        if (line % 997 == 0) messages += "base50-cli: line " + std::to_string(line) + ": Floating point overflow\n";
    }
    for (const std::size_t threads : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{8}}) {
        SCOPED_TRACE(threads);
        const Converted converted = ConvertFile(input, options, {.threads = threads, .blockSize = 512});
        EXPECT_FALSE(converted.allConverted);
        EXPECT_EQ(converted.messages, messages);
        // Compared whole, as gtest's diff of two long texts takes more memory than the machine has.
        const auto differs =
            std::mismatch(converted.results.begin(), converted.results.end(), expected.begin(), expected.end()).first -
            converted.results.begin();
        EXPECT_TRUE(converted.results == expected) << "results differ from byte " << differs << ": "
                                                   << converted.results.substr(static_cast<std::size_t>(differs), 40);
    }
}

TEST(ConvertingThreads, OneForEachProcessorUpToEight) {
    EXPECT_EQ(ConvertingThreads(0), 1u);
    EXPECT_EQ(ConvertingThreads(1), 1u);
    EXPECT_EQ(ConvertingThreads(4), 4u);
    EXPECT_EQ(ConvertingThreads(64), 8u);
}
