// SPDX-License-Identifier: MIT
// base50-cli run as a real process: operands, standard input, encodings, failures, usage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "conversion.hpp"
#include "total_rules.h"

extern char** environ;

namespace {

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;          // the exit status, or -1 when a signal ended the process
    long peakKilobytes = -1;  // known only for input fed through a pipe
    bool hung = false;        // still running at the time limit, and killed
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The program's command: under a cross build, its emulator first.
std::vector<std::string> CliCommand() {
    std::vector<std::string> command;
#ifdef BASE50_CLI_LAUNCHER
    std::istringstream launcher(BASE50_CLI_LAUNCHER);
    for (std::string word; launcher >> word;) command.push_back(word);
#endif
    command.push_back(BASE50_CLI_PATH);
    return command;
}

std::string CliCommandLine() {
    std::string line;
    for (const std::string& word : CliCommand()) line += (line.empty() ? "" : " ") + word;
    return line;
}

// Starts base50-cli with `arguments` and `environment` added to this process's; `actions` set
// up its standard descriptors.
pid_t Spawn(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t& actions,
            const std::vector<std::string>& environment = {}) {
    std::vector<std::string> storage = CliCommand();
    std::vector<std::string> variables;
    for (const std::string& variable : environment) {
#ifdef BASE50_CLI_LAUNCHER
        // A preload is for the program, not for its emulator: the emulator hands it on.
        if (variable.rfind("LD_PRELOAD=", 0) == 0) {
            storage.insert(storage.end() - 1, {"-E", variable});
            continue;
        }
#endif
        variables.push_back(variable);
    }
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    for (char** variable = environ; *variable != nullptr; ++variable) envp.push_back(*variable);
    envp.push_back(nullptr);
    // The test may ignore SIGPIPE for itself; the program starts with the default, as from a shell.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()), 0);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Every run ends within a minute (the longest takes a few seconds here, more under an emulator
// or Wine): a program that hangs is ended, and the test fails saying so, in place of ctest's
// timeout of the whole suite.
constexpr int kLongestRunSeconds = 60;

// Waits for the program to end. One still running after `seconds` is killed and marked hung; with
// no limit given, the longest run's applies, and a hang fails the test here.
void Wait(pid_t pid, Outcome& outcome, int seconds = 0) {
    int status = 0;
    const int limit = seconds > 0 ? seconds : kLongestRunSeconds;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            outcome.hung = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (seconds == 0) ADD_FAILURE() << "base50-cli ran past " << limit << " s and was ended";
            break;
        }
        usleep(2000);
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The peak resident memory of a running process since it started its program. (The rusage of
// a finished child is no use here: it includes the memory of the test that spawned it.)
long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// A private folder for one run's files.
class Scratch {
public:
    Scratch() {
        path_ = testing::TempDir() + "base50-cli-test-XXXXXX";
        EXPECT_NE(mkdtemp(path_.data()), nullptr);
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

enum class Feed { File, Pipe };

// Runs base50-cli with `arguments`, `input` on standard input (from a file, or written into a
// pipe as a program would), and `environment` added; killed after `seconds`, if given.
Outcome RunCli(const std::vector<std::string>& arguments, const std::string& input = "", Feed feed = Feed::File,
               const std::vector<std::string>& environment = {}, int seconds = 0) {
    const Scratch scratch;
    const std::string in = scratch / "in", out = scratch / "out", err = scratch / "err";
    int pipeEnds[2] = {-1, -1};
    Outcome outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (feed == Feed::File) {
        std::ofstream(in, std::ios::binary) << input;
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    } else {
        EXPECT_EQ(pipe(pipeEnds), 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = Spawn(arguments, actions, environment);
    posix_spawn_file_actions_destroy(&actions);
    if (feed == Feed::Pipe) {
        signal(SIGPIPE, SIG_IGN);  // the program may stop reading early
        close(pipeEnds[0]);
        WriteAll(pipeEnds[1], input);
        outcome.peakKilobytes = PeakKilobytes(pid);  // the program has read nearly all, and waits for more
        close(pipeEnds[1]);
    }
    Wait(pid, outcome, seconds);
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    return outcome;
}

// Runs base50-cli with `arguments` on `writes` into a pipe, each read by the program before the
// next is written, so that its reads end where the writes do.
Outcome RunCliOnWrites(const std::vector<std::string>& arguments, const std::vector<std::string>& writes) {
    const Scratch scratch;
    const std::string out = scratch / "out", err = scratch / "err";
    int pipeEnds[2] = {-1, -1};
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = Spawn(arguments, actions);
    posix_spawn_file_actions_destroy(&actions);
    for (const std::string& bytes : writes) {
        WriteAll(pipeEnds[1], bytes);
        // The test keeps the read end open to see the pipe emptied (a stuck program ends the wait).
        int waiting = 1;
        for (int tries = 0; tries < 20'000 && ioctl(pipeEnds[0], FIONREAD, &waiting) == 0 && waiting > 0; ++tries)
            usleep(1000);
        EXPECT_EQ(waiting, 0) << "the program did not read " << testing::PrintToString(bytes);
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    Outcome outcome;
    Wait(pid, outcome);
    outcome.out = ReadFile(out);
    outcome.err = ReadFile(err);
    return outcome;
}

// Runs base50-cli with `input` from a file, its standard output and error into one pipe: `out`
// holds both, in the order written.
Outcome RunCliIntoOnePipe(const std::vector<std::string>& arguments, const std::string& input) {
    const Scratch scratch;
    const std::string in = scratch / "in";
    std::ofstream(in, std::ios::binary) << input;
    int pipeEnds[2] = {-1, -1};
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const pid_t pid = Spawn(arguments, actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    Outcome outcome;
    char bytes[4096];
    for (ssize_t got; (got = read(pipeEnds[0], bytes, sizeof bytes)) > 0;)
        outcome.out.append(bytes, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    Wait(pid, outcome);
    return outcome;
}

// Faults are injected by preloading a library, which a statically linked program does not
// load; why they cannot be, or nothing.
const char* WhyNoFaults() {
#if defined(BASE50_CLI_ON_WINDOWS)
    return "base50-cli.exe runs under Wine, whose calls no preloaded library reaches";
#elif defined(BASE50_STATIC_CLI)
    return "base50-cli is linked statically";
#else
    return nullptr;
#endif
}

// A Windows-1252 operand as the test gives it: bytes on POSIX; on Windows, whose command line
// is text, the characters the bytes of the two wide symbols stand for.
std::string Operand1252(const std::string& bytes) {
#ifdef BASE50_CLI_ON_WINDOWS
    std::string text;
    for (const char byte : bytes) text += byte == '\x9C' ? "\u0153" : byte == '\xAB' ? "\u00AB" : std::string(1, byte);
    return text;
#else
    return bytes;
#endif
}

// The text as one single-quoted shell word.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Zeros(std::size_t count) { return std::string(count, '0'); }

}  // namespace

// The default: items that convert exactly both ways, blanks around them allowed.
TEST(Cli, ConvertsExactItems) {
    struct Row {
        std::vector<std::string> arguments;
        std::string out;
    };
    const Row rows[] = {
        {{"encode", "885"}, "000000HZ\n"},
        {{"encode", "885", "123456789", "0", "000885"}, "000000HZ\n000J@WZ\xC5\x93\n00000000\n000000HZ\n"},
        {{"encode", "39062499999999", "00039062499999999"}, "}}}}}}}}\n}}}}}}}}\n"},
        {{"encode", " 885", "885 ", "\t885\t", "  0885  "}, "000000HZ\n000000HZ\n000000HZ\n000000HZ\n"},
        {{"decode", "000J@WZ\xC5\x93", "HZ", " HZ\t", "}}}}}}}}", "0}}}}}}}}"},
         "123456789\n885\n885\n39062499999999\n39062499999999\n"},
        {{"--encoding=windows-1252", "encode", "123456789"}, "000J@WZ\x9C\n"},
        {{"decode", "--encoding", "windows-1252", Operand1252("\xAB"), Operand1252("\x9C")}, "46\n39\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const Outcome outcome = RunCli(row.arguments);
        EXPECT_EQ(outcome.out, row.out);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

// Each kind of item that would not convert exactly, with its message; its output line is empty.
TEST(Cli, RefusesItemsThatDoNotConvertExactly) {
    struct Row {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string nines(310, '9');
    const Row rows[] = {
        {{"encode", "12a"}, "not a decimal number: '12a'"},
        {{"encode", ""}, "not a decimal number: ''"},
        {{"encode", "   "}, "not a decimal number: ''"},
        {{"encode", "--", "-5"}, "not a decimal number: '-5'"},
        {{"encode", "+5"}, "not a decimal number: '+5'"},
        {{"encode", "1.5"}, "not a decimal number: '1.5'"},
        {{"encode", "8 5"}, "not a decimal number: '8 5'"},
        {{"encode", "\xEF\xBC\x95"}, "not a decimal number: '\xEF\xBC\x95'"},  // a fullwidth 5
        {{"encode", "39062500000000"}, "too big for 8 symbols: '39062500000000'"},
        {{"encode", "39062500000885"}, "too big for 8 symbols: '39062500000885'"},
        {{"encode", nines}, "too big for 8 symbols: '" + nines.substr(0, 40) + "'..."},
        {{"decode", "hz"}, "not a code: 'hz'"},
        {{"decode", ""}, "not a code: ''"},
        {{"decode", "000 00HZ"}, "not a code: '000 00HZ'"},
#ifndef BASE50_CLI_ON_WINDOWS                     // a Windows command line holds text, never a lone byte
        {{"decode", "\x9C"}, "not a code: '?'"},  // a raw byte is not UTF-8 text
#endif
        {{"decode", "100000000"}, "too big for 8 symbols: '100000000'"},
        {{"decode", "1" + Zeros(22)}, "too big for 8 symbols: '1" + Zeros(22) + "'"},
        {{"decode", "Z" + Zeros(181)}, "too big for 8 symbols: 'Z" + Zeros(39) + "'..."},
        {{"encode", "line\x01one"}, "not a decimal number: 'line?one'"},
        {{"--lenient", "--strict", "encode", "12a"}, "not a decimal number: '12a'"},  // the last rule set named
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const Outcome outcome = RunCli(row.arguments);
        EXPECT_EQ(outcome.out, "\n");
        EXPECT_EQ(outcome.err, "base50-cli: item 1: " + row.message + "\n");
        EXPECT_EQ(outcome.status, 1);
    }
}

// --lenient converts every item by the total rules.
TEST(Cli, LenientFollowsTheTotalRules) {
    const std::vector<std::string> numbers = {"885",
                                              "",
                                              "0",
                                              "000885",
                                              "49",
                                              "12a",
                                              "8 5",
                                              "-1",
                                              "+5",
                                              " 885",
                                              "39062500000000",
                                              "39062500000885",
                                              "9007199254740993",
                                              "99999999999999999",
                                              "450359962737049664",
                                              std::string(300, '9')};
    const std::vector<std::string> codes = {"000000HZ",
                                            "HZ",
                                            "",
                                            "000000hz",
                                            "000 00HZ",
                                            "}}}}}}}}}",
                                            "ZZZZZZZZZZ",
                                            "ZZZZZZZZZZZ",
                                            "1" + Zeros(22),
                                            std::string(22, 'Z'),
                                            "1" + Zeros(181)};
    std::vector<std::string> arguments = {"--lenient", "--encoding=windows-1252", "encode", "--"};
    std::string expected;
    for (const auto& number : numbers) {
        arguments.push_back(number);
        expected += Total(base50_internal::Direction::Encode, number) + "\n";
    }
    EXPECT_EQ(RunCli(arguments).out, expected);
    arguments = {"--lenient", "decode", "--"};
    expected.clear();
    for (const auto& code : codes) {
        arguments.push_back(code);
        expected += Total(base50_internal::Direction::Decode, code) + "\n";
    }
    const Outcome decoded = RunCli(arguments);
    EXPECT_EQ(decoded.out, expected);
    EXPECT_EQ(decoded.status, 0);
    // Only a value past the largest double is an error.
    const Outcome overflow = RunCli({"--lenient", "decode", "Z" + Zeros(181)});
    EXPECT_EQ(overflow.err, "base50-cli: item 1: Floating point overflow\n");
    EXPECT_EQ(overflow.status, 1);
}

TEST(Cli, ReadsStandardInputLineByLine) {
    EXPECT_EQ(RunCli({"encode"}, "123456789\n").out, "000J@WZ\xC5\x93\n");
    // CRLF and LF line ends, blanks, and a last line without a line end.
    const Outcome encoded = RunCli({"encode"}, "885\r\n49\n 1\n50");
    EXPECT_EQ(encoded.out, "000000HZ\n0000000}\n00000001\n00000010\n");
    EXPECT_EQ(encoded.status, 0);
    const Outcome decoded = RunCli({"decode"}, "HZ\r\n000J@WZ\xC5\x93\r\n");
    EXPECT_EQ(decoded.out, "885\n123456789\n");
    EXPECT_EQ(RunCli({"decode", "--encoding=windows-1252"}, "\x9C\r\n").out, "39\n");
    EXPECT_EQ(RunCli({"encode"}, "").out, "");
    // A byte-order mark that starts UTF-8 input is not part of the first line.
    EXPECT_EQ(RunCli({"encode"},
                     "\xEF\xBB\xBF"
                     "885\n49\n")
                  .out,
              "000000HZ\n0000000}\n");
    EXPECT_EQ(RunCli({"--lenient", "encode"}, std::string("88\0005\n885\n", 8)).out, "00000000\n000000HZ\n");
    // The mark read in two pieces, its first byte alone, is dropped all the same.
    const Outcome split = RunCliOnWrites({"encode"}, {"\xEF",
                                                      "\xBB\xBF"
                                                      "885\n"});
    EXPECT_EQ(split.out, "000000HZ\n");
    EXPECT_EQ(split.err, "");
    EXPECT_EQ(split.status, 0);
}

// Input is bytes, from a file or a pipe alike: a 0x1A byte does not end it, and a CR that does
// not end a line stays part of the line.
TEST(Cli, ReadsStandardInputAsBytes) {
    struct Row {
        std::string input, out, err;
    };
    const Row rows[] = {
        {"885\n\x1A\n123\n", "000000HZ\n\n0000002N\n", "base50-cli: line 2: not a decimal number: '?'\n"},
        {"885\r\r\n", "\n", "base50-cli: line 1: not a decimal number: '885?'\n"},
        // A surrogate's bytes are no UTF-8 character: each is quoted as '?'.
        {"1\xED\xA0\x80"
         "2\n",
         "\n", "base50-cli: line 1: not a decimal number: '1???2'\n"},
    };
    for (const Row& row : rows) {
        for (const Feed feed : {Feed::File, Feed::Pipe}) {
            SCOPED_TRACE(testing::PrintToString(row.input) + (feed == Feed::Pipe ? " through a pipe" : " from a file"));
            const Outcome outcome = RunCli({"encode"}, row.input, feed);
            EXPECT_EQ(outcome.out, row.out);
            EXPECT_EQ(outcome.err, row.err);
            EXPECT_EQ(outcome.status, 1);
        }
    }
}

// A batch of good and bad lines: one output line per input line, every bad line named.
TEST(Cli, AMixedBatchNamesEveryBadLine) {
    const Outcome outcome = RunCli({"encode"}, "885\n12a\n\n49\n39062500000000\n-1\n 50 \n");
    EXPECT_EQ(outcome.out, "000000HZ\n\n\n0000000}\n\n\n00000010\n");
    EXPECT_EQ(outcome.err,
              "base50-cli: line 2: not a decimal number: '12a'\n"
              "base50-cli: line 3: not a decimal number: ''\n"
              "base50-cli: line 5: too big for 8 symbols: '39062500000000'\n"
              "base50-cli: line 6: not a decimal number: '-1'\n");
    EXPECT_EQ(outcome.status, 1);
}

// Into one pipe, each message comes after the results of the lines before it, and before the next.
TEST(Cli, EachMessageFollowsTheResultsBeforeIt) {
    const Outcome outcome = RunCliIntoOnePipe({"encode"}, "885\n12a\n49\n");
    EXPECT_EQ(outcome.out, "000000HZ\n\nbase50-cli: line 2: not a decimal number: '12a'\n0000000}\n");
    EXPECT_EQ(outcome.status, 1);
}

// One field of each line, as numfmt converts one: the rest of the line is copied as it was.
TEST(Cli, ConvertsAColumn) {
    struct Row {
        std::string name;
        std::vector<std::string> arguments;
        std::string input;
        std::string out;
        std::string err;
    };
    const Row rows[] = {
        {"blank-separated", {"encode", "-f", "2"}, "a 885  b\n  x\t49\n", "a 000000HZ  b\n  x\t0000000}\n", ""},
        {"delimited",
         {"encode", "--field=2", "--delimiter=,"},
         "id,885,x\n7,49,\n",
         "id,000000HZ,x\n7,0000000},\n",
         ""},
        {"header", {"encode", "-f2", "-d,", "--header"}, "id,number\n1,885\n", "id,number\n1,000000HZ\n", ""},
        // Every output line ends in LF, a header's too.
        {"a CRLF header",
         {"encode", "-f2", "-d,", "--header"},
         "id,number\r\n1,885\r\n",
         "id,number\n1,000000HZ\n",
         ""},
        {"two header lines", {"decode", "-f1", "--header=2"}, "code\n----\nHZ rest\n", "code\n----\n885 rest\n", ""},
        {"a header, no field", {"decode", "--header"}, "CODE\nHZ\n", "CODE\n885\n", ""},
        {"blanks in a delimited field", {"encode", "-f2", "-d;"}, "a; 885 ;b\n", "a;000000HZ;b\n", ""},
        {"a failing field",
         {"encode", "-f2", "-d,"},
         "a,12a,b\n",
         "a,,b\n",
         "base50-cli: line 1: not a decimal number: '12a'\n"},
        {"an empty field",
         {"encode", "-f2", "-d,"},
         "a,,b\n",
         "a,,b\n",
         "base50-cli: line 1: not a decimal number: ''\n"},
        {"a missing field",
         {"encode", "-f3"},
         "885 49\n885 49 50\n",
         "885 49\n885 49 00000010\n",
         "base50-cli: line 1: no field 3\n"},
        {"a missing field, lenient", {"encode", "-f3", "--lenient"}, "885 49\n", "885 49\n", ""},
        {"lenient fields", {"encode", "-f2", "-d,", "--lenient"}, "a,12a,b\n", "a,00000000,b\n", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Outcome outcome = RunCli(row.arguments, row.input);
        EXPECT_EQ(outcome.out, row.out);
        EXPECT_EQ(outcome.err, row.err);
        EXPECT_EQ(outcome.status, row.err.empty() ? 0 : 1);
    }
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
    const pid_t pid = Spawn({"encode"}, actions);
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
    Outcome outcome;
    Wait(pid, outcome);
    EXPECT_EQ(outcome.status, 0);
}

// Lines longer than a block are converted as they stream, next to short ones, from a file or
// a pipe: one result per line, in order.
TEST(Cli, ReadsLinesLongerThanABlock) {
    struct Row {
        std::string name;
        std::string input;
        std::string out;
        std::vector<std::string> arguments = {"encode"};
    };
    // A block's last byte is the first of the two of a wide symbol: the line's pieces split it.
    const std::size_t block = 1 << 18;
    std::string manyShort;
    for (int line = 0; line < 900'000; ++line) manyShort += "885\n";
    std::string manyShortCodes;
    for (int line = 0; line < 900'000; ++line) manyShortCodes += "000000HZ\n";
    const Row rows[] = {
        {"two lines of 2.5 blocks", Zeros(2'621'437) + "885\n" + Zeros(2'621'437) + "885\n", "000000HZ\n000000HZ\n"},
        {"long, short, long", Zeros(1'500'000) + "\n" + manyShort + Zeros(1'900'000) + "49\r\n885",
         "00000000\n" + manyShortCodes + "0000000}\n000000HZ\n"},
        {"a long last line without LF", "885\n" + Zeros(3'000'000) + "49 ", "000000HZ\n0000000}\n"},
        {"an \u0153 split between pieces", Zeros(block - 1) + "\xC5\x93\n", "39\n", {"decode"}},
        {"an \u00AB split between later pieces", Zeros(2 * block - 1) + "\xC2\xAB\n", "46\n", {"decode"}},
        {"a split symbol in a field",
         "x " + Zeros(block - 3) + "\xC2\xAB\xC5\x93 y\n",
         "x 2339 y\n",
         {"decode", "-f2"}},
    };
    for (const auto& row : rows) {
        for (const Feed feed : {Feed::File, Feed::Pipe}) {
            SCOPED_TRACE(row.name + (feed == Feed::Pipe ? " through a pipe" : " from a file"));
            const Outcome outcome = RunCli(row.arguments, row.input, feed);
            EXPECT_TRUE(outcome.out == row.out) << "sizes " << outcome.out.size() << " and " << row.out.size();
            EXPECT_EQ(outcome.err, "");
            EXPECT_EQ(outcome.status, 0);
        }
    }
    // Non-ASCII UTF-8 and the symbols on a long line; long lines refused, and one that overflows.
    const std::string wide = std::string(2'000'000, '0') + "\xC2\xAB\xC5\x93";
    EXPECT_EQ(RunCli({"decode", "--lenient"}, wide + "\n" + "\xC3\xA4" + wide + "\n").out, "2339\n-1\n");
    const Outcome refused = RunCli({"decode"}, "\xC3\xA4" + wide + "\n" + "1" + wide + "\n", Feed::Pipe);
    EXPECT_EQ(refused.out, "\n\n");
    EXPECT_EQ(refused.err, "base50-cli: line 1: not a code: '\xC3\xA4" + Zeros(39) + "'...\n" +
                               "base50-cli: line 2: too big for 8 symbols: '1" + Zeros(39) + "'...\n");
    const Outcome column = RunCli({"encode", "-f", "2"}, "a " + Zeros(3'000'000) + "885 " + wide + "\n", Feed::Pipe);
    EXPECT_TRUE(column.out == "a 000000HZ " + wide + "\n") << "size " << column.out.size();
    const Outcome overflow = RunCli({"decode", "--lenient"}, "Z" + Zeros(2'000'000) + "\nHZ\n", Feed::Pipe);
    EXPECT_EQ(overflow.out, "\n885\n");
    EXPECT_EQ(overflow.err, "base50-cli: line 1: Floating point overflow\n");
    EXPECT_EQ(overflow.status, 1);
}

#if !defined(BASE50_SANITIZED) && !defined(BASE50_CLI_LAUNCHER)
// Memory is that of a block, whatever the length of a line (sanitizers and emulators add memory
// of their own).
TEST(Cli, AVeryLongLineTakesTheMemoryOfAShortOne) {
    const std::string line = std::string(200'000'000, '7') + "\nHZ\n";
    const Outcome outcome = RunCli({"decode"}, line, Feed::Pipe);
    EXPECT_EQ(outcome.out, "\n885\n");
    EXPECT_EQ(outcome.err, "base50-cli: line 1: too big for 8 symbols: '" + std::string(40, '7') + "'...\n");
    EXPECT_GT(outcome.peakKilobytes, 0);
    EXPECT_LT(outcome.peakKilobytes, 64 * 1024);
}
#endif

TEST(Cli, AFailedItemLeavesAnEmptyLineAndExitsOne) {
    const std::string nines(310, '9');
    const Outcome outcome = RunCli({"encode", "--lenient"}, "885\n" + nines + "\n885\n");
    EXPECT_EQ(outcome.out, "000000HZ\n\n000000HZ\n");
    EXPECT_EQ(outcome.err, "base50-cli: line 2: Floating point overflow\n");
    EXPECT_EQ(outcome.status, 1);

    const Outcome decoded = RunCli({"decode", "--lenient", "HZ", "Z" + Zeros(181)});
    EXPECT_EQ(decoded.out, "885\n\n");
    EXPECT_EQ(decoded.err, "base50-cli: item 2: Floating point overflow\n");
    EXPECT_EQ(decoded.status, 1);
}

// Many blocks, converted by the machine's threads: results and messages stay in input order.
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
            const std::string number = std::to_string(static_cast<unsigned long long>(line) * 7919);
            input += number + (line % 2 ? "\n" : "\r\n");
            expectedOut += Total(base50_internal::Direction::Encode, number) + "\n";
        }
    }
    const Outcome outcome = RunCli({"encode", "--lenient", "--encoding=windows-1252"}, input);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, expectedErr);
    EXPECT_TRUE(outcome.out == expectedOut)
        << "outputs differ; sizes " << outcome.out.size() << " and " << expectedOut.size();
}

// The refusals and their words are options_test's table; here, how the program reports one.
TEST(Cli, UsageErrorsExitTwo) {
    struct Row {
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::string tryHelp = "Try 'base50-cli --help' for more information.\n";
    const Row rows[] = {
        {{}, "base50-cli: missing command 'encode' or 'decode'\n" + tryHelp},
        {{"encode", "--he"}, "base50-cli: option '--he' is ambiguous; possibilities: '--header' '--help'\n" + tryHelp},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const Outcome outcome = RunCli(row.arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, row.err);
    }
}

TEST(Cli, HelpAndVersion) {
    const Outcome help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: base50-cli [OPTION]... encode|decode [ITEM]..."), std::string::npos);
    EXPECT_NE(help.out.find("quote codes on the command line"), std::string::npos);
    const Outcome version = RunCli({"--vers"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.substr(0, version.out.find('\n')), std::string("base50-cli (base50) ") + base50_version());
    EXPECT_NE(version.out.find("License MIT"), std::string::npos);
}

// The line kernel in use is named; one the processor lacks, or no kernel at all, is warned of
// once and the conversion goes on with the fastest there is.
TEST(Cli, NamesItsKernelAndWarnsOfOneItCannotUse) {
    const Outcome plain = RunCli({"--version"}, "", Feed::File, {"BASE50_KERNEL=plain"});
    EXPECT_NE(plain.out.find("\nLine kernel: plain\n"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.err, "");
    const Outcome fallback = RunCli({"encode"}, "885\n", Feed::File, {"BASE50_KERNEL=mmx"});
    EXPECT_EQ(fallback.status, 0);
    EXPECT_EQ(fallback.out, "000000HZ\n");
    const std::string used = RunCli({"--version"}).out;
    const std::string kernel = used.substr(
        used.find("Line kernel: ") + 13, used.find('\n', used.find("Line kernel: ")) - used.find("Line kernel: ") - 13);
    EXPECT_EQ(fallback.err,
              "base50-cli: warning: BASE50_KERNEL=mmx is no kernel this processor runs; using " + kernel + "\n");
}

// Descriptors that misbehave as real ones can: the results are the same whatever they do.
TEST(Cli, ConvertsThroughInterruptedShortAndNonBlockingCalls) {
    if (WhyNoFaults() != nullptr) GTEST_SKIP() << WhyNoFaults();
    std::string input;
    std::string expected;
    for (int line = 0; line < 300'000; ++line) {
        const std::string number = std::to_string(static_cast<unsigned long long>(line) * 104729);
        input += number + "\n";
        expected += Total(base50_internal::Direction::Encode, number) + "\n";
    }
    const std::string faults[] = {"read-eintr",
                                  "read-eagain",
                                  "read-short=3",
                                  "write-eintr",
                                  "write-eagain",
                                  "write-short=5",
                                  "read-eintr,read-short=7,write-eagain,write-short=11"};
    for (const std::string& fault : faults) {
        SCOPED_TRACE(fault);
        const Outcome outcome = RunCli({"encode", "--encoding=windows-1252"}, input, Feed::File,
                                       {"LD_PRELOAD=" BASE50_FAULT_SHIM_PATH, "BASE50_FAULTS=" + fault});
        EXPECT_TRUE(outcome.out == expected) << "sizes " << outcome.out.size() << " and " << expected.size();
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

// A read error ends the run: the lines read in full are converted, the one it cut short is not.
TEST(Cli, AReadErrorGivesNoResultForTheLineItCut) {
    if (WhyNoFaults() != nullptr) GTEST_SKIP() << WhyNoFaults();
    std::string input;
    for (int line = 0; line < 100'000; ++line) input += "1234567890123\n";  // 14 bytes a line
    std::string expected;
    for (int line = 0; line < 1'000'000 / 14; ++line)
        expected += Total(base50_internal::Direction::Encode, "1234567890123") + "\n";
    const Outcome outcome = RunCli({"encode"}, input, Feed::Pipe,
                                   {"LD_PRELOAD=" BASE50_FAULT_SHIM_PATH, "BASE50_FAULTS=read-eio-after=1000000"});
    EXPECT_TRUE(outcome.out == expected) << "sizes " << outcome.out.size() << " and " << expected.size();
    EXPECT_EQ(outcome.err, "base50-cli: read error: Input/output error\n");
    EXPECT_EQ(outcome.status, 1);
}

// The first failed write ends the run with a message, however much input is left.
TEST(Cli, StopsAtTheFirstWriteError) {
    struct Row {
        std::string command;  // `run` runs the program, saving its messages and exit status
        std::string err;
    };
    const std::string full = "base50-cli: write error: No space left on device\n";
    const Row rows[] = {
        {"yes 885 | run encode > /dev/full", full},
        {"yes 885 | run encode >&-", "base50-cli: write error: Bad file descriptor\n"},
        {"trap '' PIPE; yes 885 | run encode | head -1 >/dev/null", "base50-cli: write error: Broken pipe\n"},
        {"run encode 885 > /dev/full", full},
        {"run --help > /dev/full", full},
        {"run --version > /dev/full", full},
    };
    const Scratch scratch;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        const std::string run = "run() { " + CliCommandLine() + " \"$@\" 2>" + scratch / "err" + "; echo $? >" +
                                scratch / "status" + "; }; ";
        // `timeout` only keeps a broken build from hanging the test run.
        const std::string command = "timeout 120 bash -c " + ShellQuoted(run + row.command) + " 2>/dev/null";
        // The shell writes the run's status to a file; system() fails only when no shell starts.
        ASSERT_NE(std::system(command.c_str()), -1);
        EXPECT_EQ(ReadFile(scratch / "err"), row.err);
        EXPECT_EQ(ReadFile(scratch / "status"), "1\n");
    }
}

#if !defined(BASE50_SANITIZED) && !defined(BASE50_CLI_LAUNCHER)
// Out of memory, the run ends with a message, not an abort; short of threads, it converts on
// the threads it could start. The limits step up from where the program cannot even be loaded;
// below 8 MiB no second thread's stack fits (glibc's default, from `ulimit -s`).
TEST(Cli, ReportsWhatItCannotRecoverFrom) {
    const Scratch scratch;
    int failed = 0;
    bool convertedWithoutRoomForAThread = false;
    for (int kilobytes = 3'000; kilobytes <= 16'000; kilobytes += 500) {
        SCOPED_TRACE(kilobytes);
        const std::string command = "echo 885 | (ulimit -v " + std::to_string(kilobytes) + "; " + CliCommandLine() +
                                    " encode >" + scratch / "out" + " 2>" + scratch / "err" + "; echo $? >" +
                                    scratch / "status" + ")";
        ASSERT_NE(std::system(command.c_str()), -1);
        const std::string status = ReadFile(scratch / "status"), err = ReadFile(scratch / "err");
        if (err.find("error while loading shared libraries") != std::string::npos) continue;  // never ran
        if (status == "0\n") {  // enough memory after all, on one thread or more
            EXPECT_EQ(ReadFile(scratch / "out"), "000000HZ\n");
            convertedWithoutRoomForAThread = convertedWithoutRoomForAThread || kilobytes < 8 * 1024;
            continue;
        }
        ++failed;
        EXPECT_EQ(status, "1\n");
        EXPECT_EQ(err.rfind("base50-cli: ", 0), 0u) << err;
    }
    EXPECT_GT(failed, 0) << "no limit was tight enough to test";
    EXPECT_TRUE(convertedWithoutRoomForAThread) << "no run converted where a second thread could not start";
}
#endif

namespace {

// The library's single-byte symbols as UTF-8, the command line's default encoding.
std::string InUtf8(const std::string& bytes) {
    std::string text;
    for (const char byte : bytes)
        text += byte == '\x9C' ? "\xC5\x93" : byte == '\xAB' ? "\xC2\xAB" : std::string(1, byte);
    return text;
}

// An input of every kind of line, and the results it gives: a header, good and refused items,
// CRLF ends, a line longer than a block, and enough lines after it for several blocks.
struct Fixture {
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
};

Fixture EveryKindOfLine(base50_internal::Direction way) {
    using base50_internal::Direction;
    const bool encode = way == Direction::Encode;
    Fixture fixture{{encode ? "encode" : "decode", "--header"}, "item\r\n", "item\n"};
    // Items are single-byte, as the library takes them; the input and results are UTF-8.
    const auto add = [&](const std::string& item, const std::string& end, bool refused) {
        fixture.input += InUtf8(item) + end;
        fixture.out += (refused ? "" : InUtf8(Total(way, item))) + "\n";
    };
    const auto itemOf = [&](unsigned long long number) {
        const std::string digits = std::to_string(number);
        return encode ? digits : Total(Direction::Encode, digits);
    };
    add(itemOf(885), "\r\n", false);
    add(encode ? "12a" : "H*Z", "\n", true);
    add(encode ? "39062500000000" : "1000000000", "\r\n", true);
    add(Zeros(300'000) + itemOf(123456789), "\n", false);  // longer than a block
    for (unsigned long long line = 1; line <= 60'000; ++line) {
        if (line % 20'000 == 0)
            add(encode ? "x" : "?", "\n", true);
        else
            add(itemOf(line * 7919), line % 3 == 0 ? "\r\n" : "\n", false);
    }
    return fixture;
}

}  // namespace

// A sanitizer's runtime needs memory of its own to start a thread and stops the program when the
// shim refuses it: there, memory runs out on one thread only.
#ifdef BASE50_SANITIZED
constexpr const char* kProcessorCounts[] = {"1"};
#else
constexpr const char* kProcessorCounts[] = {"1", "4"};
#endif

// Memory may run out at any allocation, on any thread: each in turn fails once, or fails with
// every later one. The run ends either as it does with memory enough (a failure it recovered
// from), or with the message and status 1, having written a prefix of the results and messages
// and nothing after it; never by a signal, never hanging.
TEST(Cli, MemoryRunningOutAtAnyAllocationLeavesAPrefix) {
    if (WhyNoFaults() != nullptr) GTEST_SKIP() << WhyNoFaults();
#ifdef BASE50_CLI_LAUNCHER
    GTEST_SKIP() << "hundreds of runs take too long under an emulator, and these paths are no machine's own";
#endif
    const std::string exhausted = "base50-cli: memory exhausted\n";
    const Scratch scratch;
    const std::string countFile = scratch / "count";
    for (const auto way : {base50_internal::Direction::Encode, base50_internal::Direction::Decode}) {
        const Fixture fixture = EveryKindOfLine(way);
        for (const char* processors : kProcessorCounts) {
            const std::vector<std::string> environment = {"LD_PRELOAD=" BASE50_ALLOCATION_SHIM_PATH,
                                                          "BASE50_PROCESSORS=" + std::string(processors),
                                                          "BASE50_ALLOCATION_COUNT=" + countFile};
            SCOPED_TRACE(fixture.arguments[0] + " on " + processors + " threads");
            const Outcome whole = RunCli(fixture.arguments, fixture.input, Feed::File, environment, 60);
            ASSERT_TRUE(whole.out == fixture.out) << "sizes " << whole.out.size() << " and " << fixture.out.size();
            ASSERT_EQ(whole.status, 1);  // for the refused lines
            const std::size_t allocations = std::stoul(ReadFile(countFile));
            for (const char* mode : {"", "+"}) {
                int faultsSeen = 0;  // a few of each kind say enough
                for (std::size_t failing = 1; failing <= allocations + 100; ++failing) {
                    const std::string fault = std::to_string(failing) + mode;
                    SCOPED_TRACE("allocation " + fault + " of " + std::to_string(allocations) + " fails");
                    std::filesystem::remove(countFile);
                    std::vector<std::string> faulty = environment;
                    faulty.push_back("BASE50_ALLOCATION_FAULT=" + fault);
                    const Outcome outcome = RunCli(fixture.arguments, fixture.input, Feed::File, faulty, 20);
                    const bool exhaustedAndStopped =
                        outcome.status == 1 && outcome.err.size() >= exhausted.size() &&
                        outcome.err.compare(outcome.err.size() - exhausted.size(), exhausted.size(), exhausted) == 0 &&
                        whole.err.rfind(outcome.err.substr(0, outcome.err.size() - exhausted.size()), 0) == 0 &&
                        fixture.out.rfind(outcome.out, 0) == 0;
                    const bool asWhole =
                        outcome.status == whole.status && outcome.err == whole.err && outcome.out == fixture.out;
                    if (outcome.hung || !(exhaustedAndStopped || asWhole)) {
                        const auto differs = std::mismatch(outcome.out.begin(), outcome.out.end(), fixture.out.begin(),
                                                           fixture.out.end())
                                                 .first -
                                             outcome.out.begin();
                        ADD_FAILURE() << (outcome.hung ? "hung; " : "") << "status " << outcome.status << ", "
                                      << outcome.out.size() << " bytes out, differing from byte " << differs
                                      << "; messages:\n"
                                      << outcome.err.substr(0, 400);
                        if (++faultsSeen == 3) break;
                    }
                    // An allocation past the last is never reached: the run made no more.
                    const std::string count = ReadFile(countFile);
                    if (!count.empty() && std::stoul(count) < failing) break;
                }
            }
        }
    }
}
