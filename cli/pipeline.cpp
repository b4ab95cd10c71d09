// SPDX-License-Identifier: MIT
// Threads taking turns: read under one lock, convert alone, write in ticket order.
#include "pipeline.h"

#include <system_error>

#include <algorithm>
#include <atomic>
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

// Locks: a thread may wait for its turn (under `writing`) while it holds `reading`, as one
// reading a long line does, but never takes `reading` while it holds `writing` or has a turn to
// hand on. Tickets are handed out under `reading` in order, so every earlier ticket has read its
// block and needs only `writing` to write it and hand the turn on: no thread waits on another
// that waits for it.
struct Shared {
    const Options& options;
    Output& results;
    Output& messages;

    std::mutex reading{};
    LineBlockReader reader;      // under `reading`
    std::size_t nextTicket = 0;  // under `reading`
    bool readFailed = false;     // under `reading`: the reader threw, so nothing more is read

    std::mutex writing{};
    std::condition_variable turnChanged{};
    std::size_t turn = 0;  // the ticket whose output goes out next; the rest change only in its turn
    std::size_t nextLineNumber = 1;
    bool anyFailed = false;
    std::exception_ptr error = {};  // the first thrown; the run ends with it
    // Nothing more goes out: set in the turn of the first block not converted or not written,
    // so that what went out is the results of the blocks before it. Read anywhere, to stop early.
    std::atomic<bool> stopped = false;
};

// Waits until the blocks before the ticket's are written; returns the lock it waited with.
std::unique_lock<std::mutex> AwaitTurn(Shared& shared, std::size_t ticket) {
    std::unique_lock lock(shared.writing);
    shared.turnChanged.wait(lock, [&] { return shared.turn == ticket; });
    return lock;
}

// Under `writing`: ends the run's output, keeping the first error.
void Stop(Shared& shared, std::exception_ptr error) {
    shared.stopped = true;
    if (error && !shared.error) shared.error = error;
}

// A long line is written as it is read, so it takes its ticket's turn at its first write.
class TurnSink final : public LongLineSink {
public:
    explicit TurnSink(Shared& shared) : shared_(shared) {}
    void Begin(std::size_t ticket) { ticket_ = ticket; }

    void Write(std::string_view text) override {
        const std::unique_lock lock = AwaitTurn(shared_, ticket_);
        if (!shared_.stopped) shared_.results.Write(text);
    }
    void Report(std::string_view message) override {
        const std::unique_lock lock = AwaitTurn(shared_, ticket_);
        if (!shared_.stopped) shared_.messages.Write(PlacedMessage("line", shared_.nextLineNumber, message));
    }
    bool Stopped() const override { return shared_.stopped || shared_.results.error() != 0; }

private:
    Shared& shared_;
    std::size_t ticket_ = 0;
};

// What a thread brings to its ticket's turn.
struct Ticket {
    std::size_t number = 0;
    Block block{};                 // empty: the end of input, for this ticket and every later one
    std::exception_ptr failure{};  // why the block was not read or not converted
};

// Takes the next ticket and reads its block, unless the run has stopped.
Ticket TakeTicket(Shared& shared, std::string& buffer, LongLineConverter& longLine, TurnSink& sink) {
    const std::lock_guard lock(shared.reading);
    Ticket ticket{shared.nextTicket++};
    sink.Begin(ticket.number);
    if (shared.readFailed || shared.stopped) return ticket;
    try {
        ticket.block = shared.reader.Next(buffer, longLine, sink);
    } catch (...) {
        shared.readFailed = true;
        ticket.failure = std::current_exception();
    }
    return ticket;
}

// In the ticket's turn: writes its block's results, or stops the run at its block. False when
// this thread is done.
bool WriteInTurn(Shared& shared, const Ticket& ticket, const Converted& converted, const LongLineConverter& longLine) {
    if (shared.stopped || shared.results.error() != 0 || ticket.failure) {
        Stop(shared, ticket.failure);
        return false;
    }
    if (ticket.block.empty()) return false;
    try {
        const std::size_t firstLine = shared.nextLineNumber + (ticket.block.longLineFirst ? 1 : 0);
        Emit(converted, shared.options, "line", firstLine, shared.results, shared.messages);
        shared.nextLineNumber = firstLine + converted.lines;
        shared.anyFailed =
            shared.anyFailed || !converted.failures.empty() || (ticket.block.longLineFirst && longLine.failed());
    } catch (...) {  // a message that found no memory: the results before it went out
        Stop(shared, std::current_exception());
        return false;
    }
    if (shared.results.error() != 0) Stop(shared, nullptr);
    return !shared.stopped;
}

void Work(Shared& shared) noexcept {
    try {
        std::string buffer;
        LongLineConverter longLine(shared.options);
        TurnSink sink(shared);
        Converted converted;
        for (bool more = true; more;) {
            // From here every ticket's turn is handed on, whatever is thrown.
            Ticket ticket = TakeTicket(shared, buffer, longLine, sink);
            converted.Clear();
            if (!ticket.failure && !ticket.block.empty()) {
                try {
                    ConvertLines(shared.options, ticket.block.lines, ticket.block.headerLines, converted);
                } catch (...) {
                    ticket.failure = std::current_exception();
                }
            }
            {
                const std::unique_lock lock = AwaitTurn(shared, ticket.number);
                more = WriteInTurn(shared, ticket, converted, longLine);
                ++shared.turn;
            }
            shared.turnChanged.notify_all();
        }
    } catch (...) {  // the thread's own state found no memory before it took a ticket
        const std::lock_guard lock(shared.writing);
        Stop(shared, std::current_exception());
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
