// SPDX-License-Identifier: MIT
// The SQLite extension in an SQLite whose allocations fail one by one, once and from then on:
// loading it and calling each function gives SQLITE_NOMEM or the right result, never a crash,
// and a load that fails leaves no function behind.
#include <gtest/gtest.h>

#include <atomic>
#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

namespace {

// SQLite's own allocator, with the Nth allocation (and, onwards, every later one) refused.
struct Plan {
    long failAt = 0;  // 0: none fails
    bool onwards = false;
};
sqlite3_mem_methods defaults{};
Plan plan{};
std::atomic<long> allocations{0};

bool Fails() {
    const long number = ++allocations;
    return plan.failAt != 0 && (number == plan.failAt || (plan.onwards && number > plan.failAt));
}

void* Allocate(int size) { return Fails() ? nullptr : defaults.xMalloc(size); }
void* Reallocate(void* pointer, int size) { return Fails() ? nullptr : defaults.xRealloc(pointer, size); }

// Installs the counting allocator, once, before SQLite starts.
bool CountingAllocator() {
    static const bool installed = [] {
        if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &defaults) != SQLITE_OK) return false;
        sqlite3_mem_methods counting = defaults;
        counting.xMalloc = Allocate;
        counting.xRealloc = Reallocate;
        // Every allocation comes from the allocator, none from a connection's own reserve.
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) == SQLITE_OK &&
               sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0) == SQLITE_OK && sqlite3_initialize() == SQLITE_OK;
    }();
    return installed;
}

struct Refusal {
    std::string message;
};
using Expected = std::variant<long long, std::string, Refusal>;

struct Call {
    std::string sql;  // one function on one argument
    Expected result;
};

// Opens a database, loads the extension and makes the call: "" when that gives the right result
// or memory is refused on the way (then `refused` is set), else what went wrong.
std::string CallInFreshDatabase(const Call& call, bool& refused) {
    sqlite3* db = nullptr;
    int status = sqlite3_open(":memory:", &db);
    std::string wrong;
    const auto memory = [&](int code) {
        refused = refused || code == SQLITE_NOMEM;
        return code == SQLITE_NOMEM;
    };
    if (status != SQLITE_OK) {
        if (!memory(status)) wrong = "open: " + std::to_string(status);
        sqlite3_close(db);
        return wrong;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char* error = nullptr;
    status = sqlite3_load_extension(db, BASE50_SQLITE_MODULE, nullptr, &error);
    sqlite3_free(error);
    // SQLite reports an extension that could not start as SQLITE_ERROR and unloads it: then none
    // of its functions may be left behind, pointing into it. (After SQLITE_NOMEM it keeps the
    // module loaded, and what the start registered works.)
    const bool loaded = status == SQLITE_OK, unloaded = status == SQLITE_ERROR;
    if (status != SQLITE_OK && !unloaded && !memory(status)) wrong = "load: " + std::to_string(status);
    sqlite3_stmt* statement = nullptr;
    status = sqlite3_prepare_v2(db, call.sql.c_str(), -1, &statement, nullptr);
    if (status != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        if (!memory(status) && !(!loaded && message.rfind("no such function", 0) == 0)) wrong += "prepare: " + message;
        refused = refused || !loaded;
    } else if (unloaded) {
        wrong += "a function is left behind by a load that failed";
    } else {
        status = sqlite3_step(statement);
        if (status == SQLITE_ROW) {
            if (const auto* number = std::get_if<long long>(&call.result)) {
                if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER ||
                    sqlite3_column_int64(statement, 0) != *number)
                    wrong = "not the number";
            } else if (const auto* text = std::get_if<std::string>(&call.result)) {
                const auto* got = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                if (got == nullptr) {
                    if (!memory(sqlite3_errcode(db))) wrong = "no text";
                } else if (*text != got) {
                    wrong = std::string("text ") + got;
                }
            } else {
                wrong = "a result where an error was due";
            }
        } else if (!memory(status)) {
            // SQLite itself may find no memory to hand on a refusal's message: its own words then.
            const auto* refusal = std::get_if<Refusal>(&call.result);
            const std::string message = sqlite3_errmsg(db);
            const bool memoryFailed = plan.failAt != 0 && allocations >= plan.failAt;
            if (status != SQLITE_ERROR || refusal == nullptr ||
                (message != refusal->message && !(memoryFailed && message == sqlite3_errstr(SQLITE_ERROR))))
                wrong = "step: " + std::to_string(status) + " " + sqlite3_errmsg(db);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return wrong;
}

}  // namespace

TEST(SqliteExtension, EachFunctionGivesItsResultOrNoMemory) {
    ASSERT_TRUE(CountingAllocator());
    const Call calls[] = {
        {"SELECT base50_encode(885)", std::string("000000HZ")},
        {"SELECT base50_encode('123456789')", std::string("000J@WZ\xC5\x93")},
        {"SELECT base50_encode(-5)", Refusal{"not a decimal number: '-5'"}},
        {"SELECT base50_encode('12a')", Refusal{"not a decimal number: '12a'"}},
        {"SELECT base50_encode(1.5)", Refusal{"not a decimal number: '1.5'"}},
        {"SELECT base50_decode('HZ')", 885LL},
        {"SELECT base50_decode('H*Z')", Refusal{"not a code: 'H*Z'"}},
        {"SELECT base50_decode(x'485a')", 885LL},
        {"SELECT base50_is_code('000J@WZ\xC5\x93')", 1LL},
        {"SELECT base50_is_code(12.5)", 0LL},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.sql);
        plan = {};
        allocations = 0;
        bool refused = false;
        ASSERT_EQ(CallInFreshDatabase(call, refused), "") << "with memory enough";
        ASSERT_FALSE(refused);
        const long needed = allocations;
        ASSERT_GT(needed, 0);
        int refusedRuns = 0;  // the allocator's refusals reached the caller
        for (const bool onwards : {false, true}) {
            for (long failing = 1; failing <= needed; ++failing) {
                SCOPED_TRACE("allocation " + std::to_string(failing) + (onwards ? "+" : "") + " of " +
                             std::to_string(needed) + " fails");
                plan = {failing, onwards};
                allocations = 0;
                refused = false;
                EXPECT_EQ(CallInFreshDatabase(call, refused), "");
                refusedRuns += refused ? 1 : 0;
            }
        }
        EXPECT_GT(refusedRuns, 0);
    }
    plan = {};
}
