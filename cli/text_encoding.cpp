// SPDX-License-Identifier: MIT
// Mapping the single-byte symbols to and from UTF-8.
#include "text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "base50.h"
#include "base50_batch.h"
#include "swar.h"

namespace base50::cli {
namespace {

constexpr char kNeitherDigitNorSymbol = '\x80';

bool AllAscii(std::string_view text) {
    std::size_t index = 0;
    std::uint64_t seen = 0;
    for (; index + 8 <= text.size(); index += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + index, sizeof word);
        seen |= word;
    }
    for (; index < text.size(); ++index) seen |= static_cast<unsigned char>(text[index]);
    return (seen & detail::kHighBits) == 0;
}

// UTF-8 of the bytes that results hold: ASCII as itself, each wide symbol as its character.
constexpr auto kUtf8Lead = [] {
    std::array<char, 256> lead{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) lead[byte] = static_cast<char>(byte);
    for (const WideSymbol& symbol : kWideSymbols)
        lead[static_cast<unsigned char>(symbol.byte)] = Utf8Lead(symbol.character);
    return lead;
}();
constexpr auto kUtf8Trail = [] {
    std::array<char, 256> trail{};
    for (const WideSymbol& symbol : kWideSymbols)
        trail[static_cast<unsigned char>(symbol.byte)] = Utf8Trail(symbol.character);
    return trail;
}();

}  // namespace

bool IsUtf8Symbol(char lead, char trail) { return WideSymbolOfUtf8(lead, trail) != '\0'; }

bool IsUtf8LeadOfSymbol(char byte) {
    for (const WideSymbol& symbol : kWideSymbols)
        if (byte == Utf8Lead(symbol.character)) return true;
    return false;
}

std::string_view Utf8ToSingleByte(std::string_view text, std::string& scratch) {
    if (AllAscii(text)) return text;
    scratch.resize(text.size());
    char* out = scratch.data();
    std::size_t index = 0;
    while (index < text.size()) {
        // ASCII goes eight bytes at a time, up to the next byte with its high bit set.
        if (index + 8 <= text.size()) {
            const std::uint64_t word = LoadLittleEndian(text.data() + index);
            std::memcpy(out, text.data() + index, sizeof word);
            const std::uint64_t high = word & detail::kHighBits;
            const std::size_t ascii = detail::FirstMarked(high);
            out += ascii;
            index += ascii;
            if (ascii == 8) continue;
        }
        const char byte = text[index];
        const char next = index + 1 < text.size() ? text[index + 1] : '\0';
        const char symbol = WideSymbolOfUtf8(byte, next);
        const bool ascii = static_cast<unsigned char>(byte) < 0x80;
        *out++ = symbol != '\0' ? symbol : ascii ? byte : kNeitherDigitNorSymbol;
        index += symbol != '\0' ? 2 : 1;
    }
    return std::string_view(scratch.data(), static_cast<std::size_t>(out - scratch.data()));
}

std::size_t SymbolsToUtf8InPlace(char* bytes, std::size_t count) {
    if (AllAscii(std::string_view(bytes, count))) return count;
    // Each byte becomes its lead byte and, for the two wide symbols, a trail byte; no branches,
    // since about a third of all codes hold a wide symbol.
    char widened[2 * CodeLength];
    std::size_t length = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        widened[length] = kUtf8Lead[byte];
        widened[length + 1] = kUtf8Trail[byte];
        length += 1 + (byte >> 7);
    }
    std::memcpy(bytes, widened, length);
    return length;
}

}  // namespace base50::cli
