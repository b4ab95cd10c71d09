// SPDX-License-Identifier: MIT
// One item (a number or a code) by base50-cli's rules, and the message when it gives no result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base50.h"
#include "base50_batch.h"
#include "options.h"

namespace base50::cli {

// Why an item gave no result.
enum class Problem : std::uint8_t {
    NotANumber,        // not one or more digits, blanks around allowed
    NotACode,          // not one or more symbols, blanks around allowed
    TooBig,            // not below 50^8, so its code would wrap or its number be rounded
    NoField,           // the line has no field N
    Overflow,          // past the largest double (--lenient)
    InvalidOperation,  // an arithmetic trap of the other kind (--lenient)
};

// What the message says after "base50-cli: line N: ", quoting the item (cut to 40 characters):
//   not a decimal number: '12a'     too big for 8 symbols: '39062500000000'     no field 2
std::string ProblemMessage(Problem problem, std::string_view item, const Options& options);

// The problem an arithmetic trap stands for.
Problem TrapProblem(const FloatingPointError& error);

// Blanks around an item, and between fields when no delimiter is given.
inline bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// A message quotes at most this many characters of the item.
inline constexpr std::size_t kQuotedCharacters = 40;

// Room for the longest result in either encoding, and its newline.
inline constexpr std::size_t kResultLineRoom = 2 * kMaxDecimalTextLength + 1;
static_assert(kMaxDecimalTextLength >= 2 * CodeLength);

// Writes the result of one single-byte item at `out` (kResultLineRoom bytes), as single-byte
// text, and returns its end; or returns `out` and sets `problem`.
char* ConvertItemText(const Options& options, std::string_view text, char* out, std::optional<Problem>& problem);

// The result [result, end) rewritten in place in the options' encoding; its new end.
char* InOutputEncoding(const Options& options, char* result, char* end);

// The rules for one item, read in pieces of single-byte text (short items are one piece):
// by default one or more digits (or symbols) with blanks around and a value below 50^8; with
// --lenient exactly the window's rules.
class ItemReader {
public:
    explicit ItemReader(const Options& options) : options_(options) {}
    void Read(std::string_view text);
    // Writes the result at `out` (room for kMaxDecimalTextLength bytes) as single-byte text and
    // returns its end; or returns `out` and sets `problem`.
    char* Finish(char* out, std::optional<Problem>& problem) const;

private:
    enum class Phase { Leading, Body, Trailing };

    const Options& options_;
    Phase phase_ = Phase::Leading;
    bool invalid_ = false;
    bool empty_ = true;
    int significant_ = 0;  // digits after leading zeros, counted up to one past the most that fit
    std::uint64_t exact_ = 0;
    PositionalFold fold_;  // --lenient
    bool overflowed_ = false;
};

}  // namespace base50::cli
