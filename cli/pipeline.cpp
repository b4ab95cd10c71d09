// Two threads taking turns: read under one lock, convert alone, write in ticket order.
#include "pipeline.h"

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "batch.h"

namespace base50::cli {
namespace {

constexpr int kThreads = 2;

struct Shared {
    const Options& options;
    Output& results;
    Output& messages;
    LineBlockReader reader;

    std::mutex reading;
    std::size_t nextTicket = 0;  // under `reading`

    std::mutex writing;
    std::condition_variable turnChanged;
    std::size_t turn = 0;  // the ticket whose results go out next, under `writing`
    std::size_t nextLineNumber = 1;
    bool anyFailed = false;
    std::exception_ptr error;
};

// Waits for the ticket's turn, runs `write`, and hands the turn on.
template <typename Write>
void InTurn(Shared& shared, std::size_t ticket, Write write) {
    {
        std::unique_lock lock(shared.writing);
        shared.turnChanged.wait(lock, [&] { return shared.turn == ticket; });
        write();
        ++shared.turn;
    }
    shared.turnChanged.notify_all();
}

void Work(Shared& shared) {
    std::string block;
    Converted converted;
    for (;;) {
        std::size_t length = 0;
        std::size_t ticket = 0;
        {
            std::lock_guard lock(shared.reading);
            ticket = shared.nextTicket++;
            try {
                if (shared.error == nullptr) length = shared.reader.Next(block);
            } catch (...) {
                shared.error = std::current_exception();
            }
        }
        if (length == 0) {  // the end of input, for this thread and every later ticket
            InTurn(shared, ticket, [] {});
            return;
        }
        try {
            converted.Clear();
            ConvertLines(shared.options, std::string_view(block.data(), length), converted);
        } catch (...) {
            std::lock_guard lock(shared.reading);
            shared.error = std::current_exception();
        }
        InTurn(shared, ticket, [&] {
            Emit(converted, "line", shared.nextLineNumber, shared.results, shared.messages);
            shared.nextLineNumber += converted.items;
            shared.anyFailed = shared.anyFailed || !converted.failures.empty();
        });
    }
}

}  // namespace

bool ConvertStream(const Options& options, int input, Output& results, Output& messages) {
    Shared shared{options, results, messages, LineBlockReader(input), {}, 0, {}, {}, 0, 1, false, nullptr};
    std::thread helpers[kThreads - 1];
    for (auto& helper : helpers) helper = std::thread(Work, std::ref(shared));
    Work(shared);
    for (auto& helper : helpers) helper.join();
    if (shared.error) std::rethrow_exception(shared.error);
    if (shared.reader.error() != 0) {
        std::fprintf(stderr, "base50-cli: read error: %s\n", std::strerror(shared.reader.error()));
        return false;
    }
    return !shared.anyFailed;
}

}  // namespace base50::cli
