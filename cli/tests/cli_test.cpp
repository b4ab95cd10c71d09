// base50-cli run as a real process: operands, standard input, encodings, failures, usage.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base50.h"

extern char** environ;

namespace {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs base50-cli with `arguments`, feeding `input` on standard input.
Outcome RunCli(const std::vector<std::string>& arguments, const std::string& input = "") {
    char directory[] = "/tmp/base50-cli-test-XXXXXX";
    EXPECT_NE(mkdtemp(directory), nullptr);
    const std::string in = std::string(directory) + "/in", out = std::string(directory) + "/out",
                      err = std::string(directory) + "/err";
    std::ofstream(in, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> storage = {BASE50_CLI_PATH};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);

    Outcome outcome;
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    rmdir(directory);
    return outcome;
}

std::string Zeros(std::size_t count) { return std::string(count, '0'); }

}  // namespace

TEST(Cli, ConvertsOperandsOneResultPerLine) {
    struct Row {
        std::vector<std::string> arguments;
        std::string out;
    };
    const Row rows[] = {
        {{"encode", "885"}, "000000HZ\n"},
        {{"encode", "885", "123456789", "12a", ""}, "000000HZ\n000J@WZ\xC5\x93\n00000000\n00000000\n"},
        {{"decode", "1" + Zeros(22)}, " 2.4E+0037\n"},
        {{"decode", "000J@WZ\xC5\x93", "000000hz", "HZ"}, "123456789\n-1\n885\n"},
        {{"--encoding=windows-1252", "encode", "123456789"}, "000J@WZ\x9C\n"},
        {{"decode", "--encoding", "windows-1252", "\xAB", "\x9C"}, "46\n39\n"},
        // A raw symbol byte is not UTF-8 text, so in UTF-8 it is not a symbol.
        {{"decode", "\x9C", "\xC5\x93", "\xC2\xAB", "\xC3\xA4"}, "-1\n39\n46\n-1\n"},
        {{"encode", "--", "-1"}, "00000000\n"},
        {{"--strict", "encode", "885"}, "000000HZ\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.back());
        const Outcome outcome = RunCli(row.arguments);
        EXPECT_EQ(outcome.out, row.out);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

TEST(Cli, ReadsStandardInputLineByLine) {
    EXPECT_EQ(RunCli({"encode"}, "123456789\n").out, "000J@WZ\xC5\x93\n");
    // CRLF and LF line ends, a blank line, and a last line without a line end.
    const Outcome encoded = RunCli({"encode"}, "885\r\n49\n\n 1\n50");
    EXPECT_EQ(encoded.out, "000000HZ\n0000000}\n00000000\n00000000\n00000010\n");
    EXPECT_EQ(encoded.status, 0);
    const Outcome decoded = RunCli({"decode"}, "HZ\r\n000J@WZ\xC5\x93\r\nhz\r\n");
    EXPECT_EQ(decoded.out, "885\n123456789\n-1\n");
    EXPECT_EQ(RunCli({"decode", "--encoding=windows-1252"}, "\x9C\r\n").out, "39\n");
    EXPECT_EQ(RunCli({"encode"}, "").out, "");
    EXPECT_EQ(RunCli({"encode"}, std::string("88\0005\n885\n", 8)).out, "00000000\n000000HZ\n");
}

// Each result comes out as soon as its line is read, before the input ends: a person typing
// at the converter sees every answer at once.
TEST(Cli, AnswersEachLineOfAnInteractiveSession) {
    int toCli[2], fromCli[2];
    ASSERT_EQ(pipe(toCli), 0);
    ASSERT_EQ(pipe(fromCli), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toCli[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromCli[1], 1);
    posix_spawn_file_actions_addclose(&actions, toCli[1]);
    posix_spawn_file_actions_addclose(&actions, fromCli[0]);
    char program[] = BASE50_CLI_PATH;
    char verb[] = "encode";
    char* argv[] = {program, verb, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(toCli[0]);
    close(fromCli[1]);

    // Reads one line, giving up after a long while rather than hanging the test run.
    auto readLine = [&] {
        std::string line;
        char byte = 0;
        pollfd ready{fromCli[0], POLLIN, 0};
        while (poll(&ready, 1, 20'000) == 1 && read(fromCli[0], &byte, 1) == 1 && byte != '\n') line += byte;
        return line;
    };
    ASSERT_EQ(write(toCli[1], "885\n", 4), 4);
    EXPECT_EQ(readLine(), "000000HZ");
    ASSERT_EQ(write(toCli[1], "49\r\n", 4), 4);
    EXPECT_EQ(readLine(), "0000000}");
    close(toCli[1]);
    EXPECT_EQ(readLine(), "");
    close(fromCli[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Cli, ReadsLinesLongerThanItsBuffer) {
    const std::string longLine = Zeros(3'000'000) + "49";
    const Outcome outcome = RunCli({"encode"}, "885\n" + longLine + "\r\n885\n");
    EXPECT_EQ(outcome.out, "000000HZ\n0000000}\n000000HZ\n");
}

TEST(Cli, AFailedItemLeavesAnEmptyLineAndExitsOne) {
    const std::string nines(310, '9');
    const Outcome outcome = RunCli({"encode"}, "885\n" + nines + "\n885\n");
    EXPECT_EQ(outcome.out, "000000HZ\n\n000000HZ\n");
    EXPECT_EQ(outcome.err, "base50-cli: line 2: Floating point overflow\n");
    EXPECT_EQ(outcome.status, 1);

    const Outcome decoded = RunCli({"decode", "HZ", "Z" + Zeros(181)});
    EXPECT_EQ(decoded.out, "885\n\n");
    EXPECT_EQ(decoded.err, "base50-cli: item 2: Floating point overflow\n");
    EXPECT_EQ(decoded.status, 1);
}

// Many blocks, converted by two threads: results and messages stay in input order.
TEST(Cli, LongInputKeepsOrderAndLineNumbers) {
    std::string input;
    std::string expectedOut;
    std::string expectedErr;
    const std::string overflow(310, '9');
    for (int line = 1; line <= 600'000; ++line) {
        if (line % 100'003 == 0) {
            input += overflow + "\n";
            expectedOut += "\n";
            expectedErr += "base50-cli: line " + std::to_string(line) + ": Floating point overflow\n";
        } else {
            const std::string number = std::to_string(line * 7919ULL);
            input += number + (line % 2 ? "\n" : "\r\n");
            expectedOut += base50::EncodeNumberText(number) + "\n";
        }
    }
    const Outcome outcome = RunCli({"encode", "--encoding=windows-1252"}, input);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, expectedErr);
    EXPECT_TRUE(outcome.out == expectedOut) << "outputs differ; sizes " << outcome.out.size() << " and "
                                            << expectedOut.size();
}

TEST(Cli, StrictReportsInvalidItems) {
    const Outcome encoded = RunCli({"encode", "--strict"}, "885\n12a\n\n");
    EXPECT_EQ(encoded.out, "000000HZ\n\n00000000\n");
    EXPECT_EQ(encoded.err, "base50-cli: line 2: not a decimal number (digits 0-9 only)\n");
    EXPECT_EQ(encoded.status, 1);

    const Outcome decoded = RunCli({"decode", "--strict", "000000hz", "HZ"});
    EXPECT_EQ(decoded.out, "\n885\n");
    EXPECT_EQ(decoded.err, "base50-cli: item 1: not a code (symbols of the code alphabet only)\n");
    EXPECT_EQ(decoded.status, 1);
}

TEST(Cli, UsageErrorsExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"translate", "1"}, {"encode", "--bogus"}, {"encode", "-1"}, {"--encoding=latin9", "encode"},
        {"encode", "--encoding"},
    };
    for (const auto& arguments : cases) {
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("Usage: base50-cli"), std::string::npos) << outcome.err;
    }
}

TEST(Cli, HelpAndVersion) {
    const Outcome help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("encode|decode"), std::string::npos);
    const Outcome version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("base50-cli ", 0), 0u);
}

TEST(Cli, ReportsAFailedWrite) {
    // /dev/full refuses every write.
    char program[] = BASE50_CLI_PATH;
    const std::string command = std::string(program) + " encode 885 > /dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
