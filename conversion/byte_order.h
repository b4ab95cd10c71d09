// SPDX-License-Identifier: MIT
// Eight bytes as one 64-bit word in little-endian order on every machine: the first byte is the
// lowest, so shifts and bit scans of a word mean the same on big-endian ones.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace base50_internal {

constexpr std::uint64_t ByteSwap(std::uint64_t word) {
    std::uint64_t swapped = 0;
    for (int byte = 0; byte < 8; ++byte, word >>= 8) swapped = (swapped << 8) | (word & 0xFF);
    return swapped;
}

inline std::uint64_t LoadLittleEndian(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = ByteSwap(word);
    return word;
}

inline void StoreLittleEndian(std::uint64_t word, char* bytes) {
    if constexpr (std::endian::native == std::endian::big) word = ByteSwap(word);
    std::memcpy(bytes, &word, sizeof word);
}

}  // namespace base50_internal
