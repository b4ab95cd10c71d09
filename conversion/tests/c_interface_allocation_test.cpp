// SPDX-License-Identifier: MIT
// The C interface allocates nothing and so throws nothing (a C++ exception is allocated before it
// is thrown): every base50_ function, on every conformance case's input in both encodings, by
// both rule sets and as one-item arrays, overflows included, with the thread's allocations counted.
#include <gtest/gtest.h>

#include <base50/base50.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "conformance_reader.h"

namespace {

// Proves that calls into the C interface make no heap allocation. A Calls object holds the input
// only to name it in a failure, and its Expect wraps one call between the start and stop of the
// thread's counter. The big test drives Expect over each case in two encodings, first through the
// single-item functions and then through the array ones, while the last test shows that the
// counter would notice an allocation.
class Calls {
public:
    explicit Calls(std::string item) : item_(std::move(item)) {}

    // Runs `call` with the allocations counted, and fails naming it when it made any.
    template <typename Call>
    void Expect(const char* name, Call call) {
        StartCountingAllocations();
        call();
        // The count is taken before the expectation, since building the failure text makes strings
        // of its own, which must not be charged to the call.
        const std::size_t allocations = StopCountingAllocations();
        EXPECT_EQ(allocations, 0U) << name << " on '" << item_.substr(0, 40) << "' (" << item_.size() << " bytes)";
    }

private:
    std::string item_;
};

TEST(CInterface, AllocatesNothingOnAnyConformanceInput) {
    const std::vector<CaseLine> cases = ReadCases();
    // Without this an empty or cut-down case list would let the loop pass having proved nothing.
    ASSERT_GT(cases.size(), 100U);
    std::size_t overflows = 0;
    for (const auto& [line, row] : cases) {
        for (const base50_encoding encoding : {BASE50_UTF8, BASE50_WINDOWS_1252}) {
            const std::string input = InEncoding(row.input, encoding);
            const char* const text = input.data();
            const std::size_t length = input.size();
            Calls calls(input);
            char out[BASE50_NUMBER_ROOM];
            char message[BASE50_MESSAGE_ROOM];
            std::uint64_t value = 0;
            struct Conversion {
                const char* name;
                // The four text conversions share this signature, so one loop can run them.
                base50_result (*convert)(const char*, size_t, base50_encoding, char*);
            };
            for (const Conversion& conversion :
                 {Conversion{"base50_encode", base50_encode}, Conversion{"base50_decode", base50_decode},
                  Conversion{"base50_encode_number_text", base50_encode_number_text},
                  Conversion{"base50_decode_code_text", base50_decode_code_text}}) {
                base50_result result{};
                calls.Expect(conversion.name, [&] { result = conversion.convert(text, length, encoding, out); });
                // Adds 1 for an overflow and 0 otherwise; the total is checked after the loop.
                overflows += result.status == BASE50_OVERFLOW;
                // Asked for whatever the status, so the message path is covered for accepted items
                // as well as refused ones.
                calls.Expect("base50_message",
                             [&] { base50_message(result.status, text, length, encoding, message, sizeof message); });
                calls.Expect("base50_status_name", [&] { base50_status_name(result.status); });
            }
            calls.Expect("base50_decode_value", [&] { base50_decode_value(text, length, encoding, &value); });
            calls.Expect("base50_parse_number", [&] { base50_parse_number(text, length, encoding, &value); });
            // A row without a value of its own falls back on what the two calls above left in
            // value, which starts at 0.
            calls.Expect("base50_encode_value", [&] { base50_encode_value(row.value.value_or(value), encoding, out); });

            // One-item columns: the item in a slot of its own width, and in UTF-32.
            const std::size_t width = std::max<std::size_t>(length, 1);
            // The width is at least 1, so an empty input becomes a one-byte slot holding a NUL,
            // which reads as an empty item.
            std::vector<char> slot(width, '\0');
            std::memcpy(slot.data(), text, length);
            const std::vector<char32_t> units = CodePoints(row.input);
            // Four bytes a code point: an item of three characters gets a 12-byte slot, and an
            // empty one a single zero unit.
            std::vector<char> wide((std::max<std::size_t>(units.size(), 1)) * sizeof(char32_t), '\0');
            std::memcpy(wide.data(), units.data(), units.size() * sizeof(char32_t));
            char codes[BASE50_CODE_LENGTH];
            unsigned char refused = 0;
            const std::uint64_t values[] = {row.value.value_or(value)};
            // One call passes a refusal mask and the other null, so both ways of reporting are
            // run; the decode pair below swaps them between the two encodings.
            calls.Expect("base50_encode_texts", [&] {
                base50_encode_texts(slot.data(), width, 1, encoding, codes, &refused);
                base50_encode_texts(wide.data(), wide.size(), 1, BASE50_UTF32, codes, nullptr);
            });
            calls.Expect("base50_decode_texts", [&] {
                base50_decode_texts(slot.data(), width, 1, encoding, &value, nullptr);
                base50_decode_texts(wide.data(), wide.size(), 1, BASE50_UTF32, &value, &refused);
            });
            calls.Expect("base50_encode_values", [&] { base50_encode_values(values, 1, codes, &refused); });
            calls.Expect("base50_message (UTF-32)", [&] {
                base50_message(BASE50_NOT_A_CODE, wide.data(), wide.size(), BASE50_UTF32, message, sizeof message);
            });
        }
    }
    // The functions that take no input are measured once, outside the loop.
    Calls calls("");
    calls.Expect("base50_version", [] { base50_version(); });
    calls.Expect("base50_kernel", [] { base50_kernel(); });
    EXPECT_GT(overflows, 0U) << "the overflow path was not taken";
}

// The counter itself: it sees an allocation, from malloc and from new.
TEST(CInterface, TheCounterSeesAnAllocation) {
    StartCountingAllocations();
    // 100 characters do not fit inside the string object, so this allocates twice: once for the
    // object and once for its characters. Hence the minimum of 2 below.
    auto* const held = new std::string(100, 'x');
    const std::size_t counted = StopCountingAllocations();
    delete held;
    EXPECT_GE(counted, 2U);
}

}  // namespace
