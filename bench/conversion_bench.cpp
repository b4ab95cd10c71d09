// SPDX-License-Identifier: MIT
// Conversion speed next to the least work each job needs (the floor kernels).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <base50/base50.h>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "conversion.hpp"
#include "kernels/kernels.h"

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
    static const auto eight = RandomTexts(base50_internal::CodeAlphabet, 8, 3);
    static const auto thirty = RandomTexts(base50_internal::CodeAlphabet, 30, 4);
    return symbols == 8 ? eight : thirty;
}

void EncodeNumberText(benchmark::State& state) {
    const auto& inputs = Numbers(static_cast<std::size_t>(state.range(0)));
    std::size_t index = 0;
    char code[base50_internal::CodeLength];
    for (auto _ : state) {
        benchmark::DoNotOptimize(base50_internal::EncodeNumberTextTo(inputs[index++ % kInputs], code));
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(EncodeNumberText)->Arg(14)->Arg(40);

void DecodeCodeText(benchmark::State& state) {
    const auto& inputs = Codes(static_cast<std::size_t>(state.range(0)));
    std::size_t index = 0;
    char number[base50_internal::kNumberRoom];
    for (auto _ : state) {
        benchmark::DoNotOptimize(base50_internal::DecodeCodeTextTo(inputs[index++ % kInputs], number));
        benchmark::DoNotOptimize(number);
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
    for (std::size_t i = 0; i < base50_internal::CodeAlphabet.size(); ++i)
        values[static_cast<unsigned char>(base50_internal::CodeAlphabet[i])] = static_cast<std::uint8_t>(i);
    return values;
}

// The plain loops the floors are made of: one symbol per step, no validation.
void PlainValueToSymbols(std::uint64_t value, std::array<char, 8>& code) {
    for (std::size_t position = 8; position-- > 0; value /= 50)
        code[position] = base50_internal::CodeAlphabet[value % 50];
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

// A block of lines as base50-cli reads it: 14-digit numbers below 50^8, or 8-symbol codes with
// the wide symbols in UTF-8.
std::string LinesBlock(bool codes) {
    constexpr std::size_t kLines = 65536;  // about 1 MiB
    std::mt19937_64 random(6);
    std::string block;
    char code[8];
    for (std::size_t line = 0; line < kLines; ++line) {
        const std::uint64_t value = 10'000'000'000'000 + random() % 29'062'500'000'000;
        if (!codes) {
            block += std::to_string(value);
        } else {
            base50_internal::NumberToCodeTo(static_cast<double>(value), code);
            for (const char symbol : code)
                block += symbol == '\x9C' ? "\u0153" : symbol == '\xAB' ? "\u00AB" : std::string(1, symbol);
        }
        block += '\n';
    }
    return block;
}

// Whole blocks of lines through each kernel of the table (by its place there), as
// base50-cli converts them; per line.
void CommonLines(benchmark::State& state) {
    const bool decode = state.range(0) != 0;
    const auto kernels = base50_internal::detail::ConversionKernels();
    const auto place = static_cast<std::size_t>(state.range(1));
    if (place >= kernels.size()) return state.SkipWithError("no such kernel in this build");
    const base50_internal::detail::ConversionKernel& kernel = kernels[place];
    state.SetLabel(std::string(kernel.name));
    if (!kernel.supported()) return state.SkipWithError("not on this machine");
    const std::string block = LinesBlock(decode);
    const auto lines = static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
    std::vector<char> out(base50_internal::CommonLinesRoom(lines));
    const auto convert = decode ? kernel.decode : kernel.encode;
    for (auto _ : state) {
        const base50_internal::CommonLines run = convert(block, lines, base50_internal::SymbolBytes::Utf8, out.data());
        if (run.lines != lines) state.SkipWithError("a line was not common");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(CommonLines)->ArgNames({"decode", "kernel"})->ArgsProduct({{0, 1}, {0, 1, 2, 3}});

// The array forms of the C interface on the same items as CommonLines, held as a column is:
// whole numbers to codes (8 bytes each), and codes in 8-byte slots to whole numbers; per item.
void ArrayForms(benchmark::State& state) {
    const auto mode = state.range(0);
    const std::string block = LinesBlock(false);
    std::vector<std::uint64_t> values;
    for (std::size_t start = 0; start < block.size();) {
        const std::size_t end = block.find('\n', start);
        values.push_back(std::stoull(block.substr(start, end - start)));
        start = end + 1;
    }
    std::vector<char> codes(values.size() * base50_internal::CodeLength);
    base50_encode_values(values.data(), values.size(), codes.data(), nullptr);
    // The same items as numpy holds them: codes as `U8` (UTF-32), numbers as 14-byte digit slots.
    std::vector<char32_t> wideCodes(codes.size());
    std::transform(codes.begin(), codes.end(), wideCodes.begin(),
                   [](char byte) { return static_cast<unsigned char>(byte); });
    for (char32_t& unit : wideCodes) unit = unit == 0x9C ? U'\u0153' : unit == 0xAB ? U'\u00AB' : unit;
    constexpr std::size_t kDigitSlot = 14;
    std::vector<char> digits(values.size() * kDigitSlot, '\0');
    for (std::size_t index = 0; index < values.size(); ++index) {
        const std::string text = std::to_string(values[index]);
        std::memcpy(digits.data() + index * kDigitSlot, text.data(), text.size());
    }
    std::vector<std::uint64_t> decoded(values.size());
    std::vector<char> encoded(codes.size());
    const auto convert = [&] {
        switch (mode) {
        case 0: return base50_encode_values(values.data(), values.size(), encoded.data(), nullptr);
        case 1:
            return base50_decode_texts(codes.data(), base50_internal::CodeLength, values.size(), BASE50_WINDOWS_1252,
                                       decoded.data(), nullptr);
        case 2:
            return base50_decode_texts(reinterpret_cast<const char*>(wideCodes.data()),
                                       base50_internal::CodeLength * sizeof(char32_t), values.size(), BASE50_UTF32,
                                       decoded.data(), nullptr);
        default:
            return base50_encode_texts(digits.data(), kDigitSlot, values.size(), BASE50_UTF8, encoded.data(), nullptr);
        }
    };
    state.SetLabel(base50_kernel());
    for (auto _ : state) {
        if (convert().status != BASE50_OK) state.SkipWithError("an item was refused");
        benchmark::DoNotOptimize(encoded.data());
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
// 0: base50_encode_values; 1: base50_decode_texts on 8-byte code slots; 2: on `U8` slots
// (BASE50_UTF32); 3: base50_encode_texts on 14-byte digit slots. The kernel: BASE50_KERNEL.
BENCHMARK(ArrayForms)->ArgName("form")->DenseRange(0, 3);

// The floor of any tool over the same block: copying it.
void CopyLines(benchmark::State& state) {
    const std::string block = LinesBlock(state.range(0) != 0);
    std::vector<char> out(block.size());
    for (auto _ : state) {
        std::memcpy(out.data(), block.data(), block.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(CopyLines)->ArgName("decode")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
