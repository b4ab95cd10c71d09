// SPDX-License-Identifier: MIT
// The shapes of four code lines a vector decoder takes at once (in its ConvertGroupsAtATime
// groups): from the bits of the LFs, CRs and UTF-8 lead bytes of 64 bytes, where each line
// starts and where its symbols are, placed right-aligned in eight bytes as if the code were
// written with leading zeros. Scalar steps, the same for every instruction set. Internal to the library's kernels.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "kernels/line_steps.h"

namespace base50_internal::detail {

// A byte's place that gathers nothing: a shuffle gives zero for it (its high bit), and so does a
// table lookup over 64 bytes, which it lies past even with a line's start added.
inline constexpr std::uint8_t kNoPlace = 0x80;

// For each set of the eight bytes of a word (a bit each), the places of its bytes (plus
// Offset) in order as the last bytes of a word, the first lowest; before them Fill in each byte.
template <unsigned Offset, std::uint8_t Fill>
inline constexpr auto kPlacesAtTop = [] {
    std::array<std::uint64_t, 256> places{};
    for (unsigned set = 0; set < 256; ++set) {
        const auto count = static_cast<unsigned>(std::popcount(set));
        unsigned found = 0;
        for (unsigned place = 0; place < 8; ++place)
            if ((set >> place) & 1) places[set] |= std::uint64_t{place + Offset} << (8 * (8 - count + found++));
        for (unsigned before = 0; before < 8 - count; ++before) places[set] |= std::uint64_t{Fill} << (8 * before);
    }
    return places;
}();

// The places of a line's symbols, the bytes marked in `kept` from its start, 1 to CodeLength
// of them among its first 16: right-aligned as the bytes of a word, the first symbol's place
// lowest, kNoPlace for each missing symbol before them. The second eight bytes' places are
// last; the first eight's move down past them, their kNoPlace fill with them.
constexpr std::uint64_t RightAlignedPlaces(std::uint64_t kept) {
    const auto tail = static_cast<unsigned>((kept >> 8) & 0xFF);
    // (A tail of 8 would leave no symbol in the head, which a line of valid wide symbols never has.)
    return kPlacesAtTop<0, kNoPlace>[kept & 0xFF] >> ((8 * std::popcount(tail)) & 63) | kPlacesAtTop<8, 0>[tail];
}

// For each count of symbols, RightAlignedPlaces of as many bytes in a row from a line's start.
inline constexpr auto kFirstPlacesRightAligned = [] {
    std::array<std::uint64_t, CodeLength + 1> places{};
    for (unsigned count = 1; count <= CodeLength; ++count)
        places[count] = RightAlignedPlaces((std::uint64_t{1} << count) - 1);
    return places;
}();

struct FourLineShapes {
    std::array<std::size_t, 4> starts;
    std::array<std::uint64_t, 4> places;  // each line's RightAlignedPlaces
    std::size_t used;                     // the bytes of the four lines, line ends included
};

// The shapes of the first four lines of 64 bytes, from the bits (the first byte lowest) of
// their LFs, CRs and, in UTF-8, lead bytes and bytes past ASCII that are not part of a wide
// symbol (`broken`); false unless the 64 bytes hold four lines of 1 to CodeLength symbols each
// and nothing broken. A line's symbols are its bytes but the CR before its LF and the leads;
// with each lead followed by its trail, 8 symbols lie within 16 bytes, and more bytes mean
// more symbols.
template <SymbolBytes Form>
bool ShapesOfFourLines(std::uint64_t feeds, std::uint64_t returns, std::uint64_t leads, std::uint64_t broken,
                       FourLineShapes& shapes) {
    std::uint64_t fourth = feeds;
    for (int line = 0; line < 3; ++line) fourth &= fourth - 1;
    if (fourth == 0) return false;
    // (Checked first, so that the lines' shapes go straight on to their use.)
    if (Form == SymbolBytes::Utf8 && (broken & ~std::uint64_t{0} >> (63 - std::countr_zero(fourth))) != 0) return false;
    const std::uint64_t skipped = (returns & (feeds >> 1)) | leads;
    std::size_t start = 0;
    for (std::size_t line = 0; line < 4; ++line) {
        const auto feed = static_cast<std::size_t>(std::countr_zero(feeds));
        feeds &= feeds - 1;
        const std::uint64_t kept = ~(skipped >> start) & ((std::uint64_t{1} << (feed - start)) - 1);
        const auto count = static_cast<unsigned>(std::popcount(kept));
        if (count - 1 >= unsigned{CodeLength}) return false;
        // (In single bytes a line's symbols are its first bytes.)
        shapes.places[line] = Form == SymbolBytes::Utf8 ? RightAlignedPlaces(kept) : kFirstPlacesRightAligned[count];
        shapes.starts[line] = start;
        start = feed + 1;
    }
    shapes.used = start;
    return true;
}

}  // namespace base50_internal::detail
