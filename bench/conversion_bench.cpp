// SPDX-License-Identifier: MIT
// Conversion speed next to the least work each job needs (the floor kernels).
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base50.h"

namespace {

constexpr std::size_t kInputs = 4096;  // a working set that stays in cache, cycled through

std::vector<std::string> RandomTexts(std::string_view symbols, std::size_t length, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<std::string> texts(kInputs);
    for (auto& text : texts) {
        text.resize(length);
        for (char& byte : text) byte = symbols[random() % symbols.size()];
        if (symbols.size() == 10 && text[0] == '0') text[0] = '1';
    }
    return texts;
}

const std::vector<std::string>& Numbers(std::size_t digits) {
    static const auto fourteen = RandomTexts("0123456789", 14, 1);
    static const auto forty = RandomTexts("0123456789", 40, 2);
    return digits == 14 ? fourteen : forty;
}

const std::vector<std::string>& Codes(std::size_t symbols) {
    static const auto eight = RandomTexts(base50::CodeAlphabet, 8, 3);
    static const auto thirty = RandomTexts(base50::CodeAlphabet, 30, 4);
    return symbols == 8 ? eight : thirty;
}

void EncodeNumberText(benchmark::State& state) {
    const auto& inputs = Numbers(static_cast<std::size_t>(state.range(0)));
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base50::EncodeNumberText(inputs[index++ % kInputs]));
    }
}
BENCHMARK(EncodeNumberText)->Arg(14)->Arg(40);

void DecodeCodeText(benchmark::State& state) {
    const auto& inputs = Codes(static_cast<std::size_t>(state.range(0)));
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base50::DecodeCodeText(inputs[index++ % kInputs]));
    }
}
BENCHMARK(DecodeCodeText)->Arg(8)->Arg(30);

const std::vector<std::uint64_t>& Values() {
    static const auto values = [] {
        std::mt19937_64 random(5);
        std::vector<std::uint64_t> drawn(kInputs);
        for (auto& value : drawn) value = random() % 39'062'500'000'000;  // 50^8
        return drawn;
    }();
    return values;
}

std::array<std::uint8_t, 256> SymbolValues() {
    std::array<std::uint8_t, 256> values{};
    for (std::size_t i = 0; i < base50::CodeAlphabet.size(); ++i)
        values[static_cast<unsigned char>(base50::CodeAlphabet[i])] = static_cast<std::uint8_t>(i);
    return values;
}

// The plain loops the floors are made of: one symbol per step, no validation.
void PlainValueToSymbols(std::uint64_t value, std::array<char, 8>& code) {
    for (std::size_t position = 8; position-- > 0; value /= 50) code[position] = base50::CodeAlphabet[value % 50];
}

std::uint64_t PlainSymbolsToValue(const std::string& code, const std::array<std::uint8_t, 256>& values) {
    std::uint64_t value = 0;
    for (const char symbol : code) value = value * 50 + values[static_cast<unsigned char>(symbol)];
    return value;
}

// The symbol half of encoding alone: a value to 8 symbols in a char buffer, one per step.
void FloorValueToSymbols(benchmark::State& state) {
    const auto& values = Values();
    std::size_t index = 0;
    std::array<char, 8> code{};
    for (auto _ : state) {
        PlainValueToSymbols(values[index++ % kInputs], code);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(FloorValueToSymbols);

// The symbol half of decoding alone: 8 symbols to a value by a byte table.
void FloorSymbolsToValue(benchmark::State& state) {
    const auto values = SymbolValues();
    const auto& inputs = Codes(8);
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainSymbolsToValue(inputs[index++ % kInputs], values));
    }
}
BENCHMARK(FloorSymbolsToValue);

// Floor of encoding: digits to a 64-bit integer, then 8 symbols written from the right into a
// char buffer. No validation, no rounding rule, no string.
void FloorEncode(benchmark::State& state) {
    const auto& inputs = Numbers(14);
    std::size_t index = 0;
    std::array<char, 8> code{};
    for (auto _ : state) {
        const std::string& text = inputs[index++ % kInputs];
        std::uint64_t value = 0;
        for (const char digit : text) value = value * 10 + static_cast<unsigned>(digit - '0');
        PlainValueToSymbols(value, code);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(FloorEncode);

// Floor of decoding: 8 symbols to a 64-bit integer by a byte table, then its decimal digits into
// a char buffer. No validation, no rounding rule, no string.
void FloorDecode(benchmark::State& state) {
    const auto values = SymbolValues();
    const auto& inputs = Codes(8);
    std::size_t index = 0;
    std::array<char, 24> digits{};
    for (auto _ : state) {
        const std::uint64_t value = PlainSymbolsToValue(inputs[index++ % kInputs], values);
        benchmark::DoNotOptimize(std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
        benchmark::DoNotOptimize(digits);
    }
}
BENCHMARK(FloorDecode);

}  // namespace

BENCHMARK_MAIN();
