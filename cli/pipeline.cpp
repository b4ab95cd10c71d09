// SPDX-License-Identifier: MIT
// Threads taking turns: read under one lock, convert alone, write in ticket order.
#include "pipeline.h"

#include <system_error>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "line_conversion.h"
#include "long_line.h"
#include "placed_messages.h"

namespace base50_internal::cli {
namespace {

// Reads take turns, and so do writes: past the point where the other threads convert while one
// reads and one writes, more threads only wait. The slowest line kernels convert in about seven
// times a block's reading and writing, the fastest in about one and a half.
constexpr std::size_t kMostThreads = 8;

struct Shared {
    const Options& options;
    Output& results;
    Output& messages;

    std::mutex reading{};
    LineBlockReader reader;         // under `reading`
    std::size_t nextTicket = 0;     // under `reading`
    bool stopped = false;           // under `reading`: a write failed or a thread threw
    std::exception_ptr error = {};  // under `reading`

    std::mutex writing{};
    std::condition_variable turnChanged{};
    std::size_t turn = 0;  // the ticket whose output goes out next; the rest change only in its turn
    std::size_t nextLineNumber = 1;
    bool anyFailed = false;
};

// Waits until the blocks before the ticket's are written; returns the lock it waited with.
std::unique_lock<std::mutex> AwaitTurn(Shared& shared, std::size_t ticket) {
    std::unique_lock lock(shared.writing);
    shared.turnChanged.wait(lock, [&] { return shared.turn == ticket; });
    return lock;
}

// Waits for the ticket's turn, runs `write`, and hands the turn on.
template <typename Write>
void InTurn(Shared& shared, std::size_t ticket, Write write) {
    {
        const std::unique_lock lock = AwaitTurn(shared, ticket);
        write();
        ++shared.turn;
    }
    shared.turnChanged.notify_all();
}

void Stop(Shared& shared, std::exception_ptr error) {
    std::lock_guard lock(shared.reading);
    shared.stopped = true;
    if (error && !shared.error) shared.error = error;
}

// A long line is written as it is read, so it takes its ticket's turn at its first write.
class TurnSink final : public LongLineSink {
public:
    explicit TurnSink(Shared& shared) : shared_(shared) {}
    void Begin(std::size_t ticket) { ticket_ = ticket; }

    void Write(std::string_view text) override {
        AwaitTurn(shared_, ticket_);
        shared_.results.Write(text);
    }
    void Report(std::string_view message) override {
        AwaitTurn(shared_, ticket_);
        shared_.messages.Write(PlacedMessage("line", shared_.nextLineNumber, message));
    }
    bool Stopped() const override { return shared_.results.error() != 0; }

private:
    Shared& shared_;
    std::size_t ticket_ = 0;
};

void Work(Shared& shared) {
    std::string buffer;
    LongLineConverter longLine(shared.options);
    TurnSink sink(shared);
    Converted converted;
    for (;;) {
        Block block;
        std::size_t ticket = 0;
        converted.Clear();
        {
            std::lock_guard lock(shared.reading);
            ticket = shared.nextTicket++;
            sink.Begin(ticket);
            try {
                if (!shared.stopped) block = shared.reader.Next(buffer, longLine, sink);
            } catch (...) {
                shared.stopped = true;
                shared.error = std::current_exception();
            }
        }
        if (block.empty()) {  // the end of input, for this thread and every later ticket
            InTurn(shared, ticket, [] {});
            return;
        }
        try {
            ConvertLines(shared.options, block.lines, block.headerLines, converted);
        } catch (...) {
            Stop(shared, std::current_exception());
        }
        bool writeFailed = false;
        InTurn(shared, ticket, [&] {
            if (shared.results.error() != 0) return;  // the run is ending: nothing more goes out
            const std::size_t firstLine = shared.nextLineNumber + (block.longLineFirst ? 1 : 0);
            Emit(converted, shared.options, "line", firstLine, shared.results, shared.messages);
            shared.nextLineNumber = firstLine + converted.lines;
            shared.anyFailed =
                shared.anyFailed || !converted.failures.empty() || (block.longLineFirst && longLine.failed());
            writeFailed = shared.results.error() != 0;
        });
        if (writeFailed) Stop(shared, nullptr);
    }
}

}  // namespace

std::size_t ConvertingThreads(std::size_t processors) { return std::clamp<std::size_t>(processors, 1, kMostThreads); }

InputOutcome ConvertInput(const Options& options, int input, Output& results, Output& messages,
                          const InputSharing& sharing) {
    const LineBlockReader::Setup setup{sharing.blockSize, options.headerLines, options.encoding == TextEncoding::Utf8};
    Shared shared{
        .options = options, .results = results, .messages = messages, .reader = LineBlockReader(input, setup)};
    std::vector<std::thread> helpers;
    helpers.reserve(sharing.threads);
    // When the system gives no more threads, or no memory for one's state, the ones started
    // share the input (a started thread must not be left unjoined).
    try {
        while (helpers.size() + 1 < sharing.threads) helpers.emplace_back(Work, std::ref(shared));
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    Work(shared);
    for (auto& helper : helpers) helper.join();
    if (shared.error) std::rethrow_exception(shared.error);
    return {!shared.anyFailed, shared.reader.error()};
}

}  // namespace base50_internal::cli
