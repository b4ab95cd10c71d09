// SPDX-License-Identifier: MIT
// The shapes of the four code lines a vector decoder takes at once (ConvertFourAtATime): from
// the bits of the LFs, CRs and UTF-8 lead bytes of 64 bytes, where each line starts and where
// its symbols are, placed right-aligned in eight bytes as if the code were written with leading
// zeros. Scalar steps, the same for every instruction set. Internal to the library's kernels.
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

// For each set of the eight bytes of a word (a bit each), the places of its bytes in order as
// the bytes of a word, the first lowest, zeros after them; offset by 8 for the second word.
template <unsigned Offset>
inline constexpr auto kPlacesOf = [] {
    std::array<std::uint64_t, 256> places{};
    for (unsigned set = 0; set < 256; ++set) {
        unsigned found = 0;
        for (unsigned place = 0; place < 8; ++place)
            if ((set >> place) & 1) places[set] |= std::uint64_t{place + Offset} << (8 * found++);
    }
    return places;
}();

// The places of the symbols of a line of `length` bytes (at most kWindow), its UTF-8 lead bytes
// (`leads`) left out, from the line's start: right-aligned as the bytes of a word, the first
// symbol's place lowest after kNoPlace for each missing symbol. False when it has no symbol or
// more than CodeLength.
inline bool RightAlignedPlaces(unsigned length, unsigned leads, std::uint64_t& places) {
    const unsigned kept = ((1u << length) - 1) & ~leads;
    const auto count = static_cast<unsigned>(std::popcount(kept));
    if (count - 1 >= unsigned{CodeLength}) return false;
    const auto inHead = static_cast<unsigned>(std::popcount(kept & 0xFFu));
    // (Shifts of up to 64 bits, as two: a count below 8 symbols leaves room in a word.)
    const std::uint64_t inOrder = kPlacesOf<0>[kept & 0xFFu] | kPlacesOf<8>[kept >> 8] << (4 * inHead) << (4 * inHead);
    places = inOrder << (8 * (unsigned{CodeLength} - count)) | (kLowBits * kNoPlace >> (8 * count - 8)) >> 8;
    return true;
}

struct FourLineShapes {
    std::array<std::size_t, 4> starts;
    std::array<std::uint64_t, 4> places;  // each line's RightAlignedPlaces
    std::size_t used;                     // the bytes of the four lines, line ends included
};

// The shapes of the first four lines of 64 bytes, from the bits (the first byte lowest) of
// their LFs, CRs and UTF-8 lead bytes; false unless the 64 bytes hold four lines, each of at
// most kWindow bytes before its line end and 1 to CodeLength symbols.
inline bool ShapesOfFourLines(std::uint64_t feeds, std::uint64_t returns, std::uint64_t leads, FourLineShapes& shapes) {
    if (std::popcount(feeds) < 4) return false;
    std::size_t start = 0;
    for (std::size_t line = 0; line < 4; ++line) {
        const auto feed = static_cast<std::size_t>(std::countr_zero(feeds));
        feeds &= feeds - 1;
        const std::size_t end = feed - (feed > start ? (returns >> (feed - 1)) & 1 : 0);
        const std::size_t length = end - start;
        if (length > kWindow) return false;
        const auto lineLeads = static_cast<unsigned>((leads >> start) & ((1u << length) - 1));
        if (!RightAlignedPlaces(static_cast<unsigned>(length), lineLeads, shapes.places[line])) return false;
        shapes.starts[line] = start;
        start = feed + 1;
    }
    shapes.used = start;
    return true;
}

}  // namespace base50_internal::detail
