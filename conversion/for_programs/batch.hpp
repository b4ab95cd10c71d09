// SPDX-License-Identifier: MIT
// base50 for batch use: the conversions of conversion.hpp read from text that arrives in pieces
// (a fold of one reading, or PieceReader for either rule set), and applied to whole blocks of
// lines at once; with the wide symbols' UTF-8 bytes those need.
// Same rules as conversion.hpp; nothing allocates or throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion.hpp"
#include "text_encoding.hpp"

namespace base50_internal {

// Whole lines at a time, for batch use: converts the lines at the start of Lines that have the
// common shape, writing each result line straight into Out. A common line is, before its LF
// or CRLF,
//   EncodeCommonLines: 1 to 14 digits with a value below 50^8 (the numbers a code holds),
//   DecodeCommonLines: 1 to 8 symbols,
// and gives EncodeNumberText / DecodeCodeText of it and an LF. kWideSymbols are single bytes in
// the lines read and written, or with Utf8 their characters in UTF-8 (where a lone 0x9C or 0xAB
// is no symbol). Stops before the first line of another shape (or one without its line end),
// and after MaxLines lines; Out needs CommonLinesRoom(MaxLines) bytes. Nothing throws.
//   Encode "885\n12a\n" -> Out "000000HZ\n", consumed 4, written 9, lines 1
enum class SymbolBytes : std::uint8_t { SingleByte, Utf8 };
struct CommonLines {
    std::size_t consumed = 0;  // bytes of Lines, line ends included
    std::size_t written = 0;   // bytes of Out
    std::size_t lines = 0;
};
// The longest result line: a code of wide symbols in UTF-8, and its LF. A kernel's stores may
// reach 16 bytes past the last line.
inline constexpr std::size_t kLongestCommonLine = 2 * CodeLength + 1;
constexpr std::size_t CommonLinesRoom(std::size_t MaxLines) { return MaxLines * kLongestCommonLine + 16; }
CommonLines EncodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out);
CommonLines DecodeCommonLines(std::string_view Lines, std::size_t MaxLines, SymbolBytes Form, char* Out);

// The reading of DigitsToNumber and CodeToNumber for text that arrives in pieces, such as a
// line too long to hold at once: fold the pieces in order, and FoldedNumber / FoldedCode give
// what DigitsToNumber / CodeToNumber give for the whole text. Each piece is read once, front to
// back, so any length takes linear time and no memory. Use one kind of fold per state.
//   FoldDigits(s, "88"); FoldDigits(s, "5")  -> FoldedNumber(s) == 885
//   FoldSymbols(s, "0h"); FoldSymbols(s, "Z") -> s.invalid, FoldedCode(s) == -1
struct PositionalFold {
    std::uint64_t exact = 0;  // the value while below 2^53, where integers are exact
    double value = 0;         // the value once `large`
    bool large = false;       // past 2^53: each step rounds
    bool invalid = false;     // a byte outside the alphabet was read; later bytes are not
    bool overflowed = false;  // the value passed the largest double; later bytes are not read
};

// Past the largest double the state is `overflowed`, reads nothing more, and the folded value is
// infinity.
void FoldDigits(PositionalFold& State, std::string_view Piece) noexcept;
void FoldSymbols(PositionalFold& State, std::string_view Piece) noexcept;
double FoldedNumber(const PositionalFold& State) noexcept;  // 0 when invalid
double FoldedCode(const PositionalFold& State) noexcept;    // -1 when invalid

// The rules of Convert for a text that arrives in pieces (a line too long to hold): read the
// pieces in order, then Finish gives what Convert gives for the whole text. Each piece is read
// once, so any length takes linear time and no memory.
class PieceReader {
public:
    PieceReader(Direction Way, RuleSet Rules) noexcept : direction_(Way), rules_(Rules) {}
    void Read(std::string_view Piece) noexcept;
    Result Finish(char* Out) const noexcept;
    // The exact rules' value of the text read, with no text round trip.
    base50_status ExactValue(std::uint64_t& Value) const noexcept;

private:
    enum class Phase : std::uint8_t { Leading, Body, Trailing };

    Direction direction_;
    RuleSet rules_;
    Phase phase_ = Phase::Leading;
    bool invalid_ = false;
    bool empty_ = true;
    int significant_ = 0;  // digits after leading zeros, counted up to one past the most that fit
    std::uint64_t exact_ = 0;
    PositionalFold fold_;  // the total rules
};

}  // namespace base50_internal
