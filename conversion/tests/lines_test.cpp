// SPDX-License-Identifier: MIT
// Whole blocks of lines through every kernel of the table, against the conversions of one
// text at a time; a kernel the processor lacks is skipped, by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <base50/base50.h>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "conversion.hpp"
#include "kernels/kernels.h"
#include "test_support.h"
#include "text_kinds.h"

using namespace base50_internal;
using detail::ConversionKernel;

namespace base50_internal::detail {
// A kernel in a failure message: its name.
void PrintTo(const ConversionKernel& kernel, std::ostream* out) { *out << kernel.name; }
}  // namespace base50_internal::detail

namespace {

constexpr int kRandomLines = RandomInputs(200'000);

const ConversionKernel& PlainKernel() { return detail::ConversionKernels().front(); }

// Each test runs once per kernel of the table, named after it.
class EveryKernel : public testing::TestWithParam<ConversionKernel> {
protected:
    void SetUp() override {
        if (!GetParam().supported()) GTEST_SKIP() << "this processor lacks what kernel " << GetParam().name << " needs";
    }
};

struct KernelRun {
    CommonLines counts;
    std::string output;
};

// Converts up to `maxLines` lines, by default as many as the block can hold. The output buffer is
// sized to them: a fixed large one per call costs a fresh mapping of many pages on Windows' heap.
// Bytes past the room the kernel is given must stay as they were.
KernelRun Convert(const ConversionKernel& kernel, bool decode, SymbolBytes form, std::string_view lines,
                  std::optional<std::size_t> maxLines = std::nullopt) {
    if (!maxLines) maxLines = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1;
    const std::string guard(64, '\x5A');
    std::string out = std::string(CommonLinesRoom(*maxLines), '\0') + guard;
    const CommonLines counts = (decode ? kernel.decode : kernel.encode)(lines, *maxLines, form, out.data());
    EXPECT_EQ(out.substr(CommonLinesRoom(*maxLines)), guard) << "a store past the room given";
    out.resize(counts.written);
    return {counts, out};
}

// UTF-8 text as the single-byte text it stands for, or "\x80" where a byte outside ASCII is
// not part of "œ" or "«", which no symbol is.
std::string Narrowed(std::string_view text) {
    std::string narrowed;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const std::string_view pair = text.substr(index, 2);
        if (pair == "\u0153" || pair == "\u00AB") {
            narrowed += pair == "\u0153" ? '\x9C' : '\xAB';
            ++index;
        } else {
            narrowed += (text[index] & 0x80) != 0 ? '\x80' : text[index];
        }
    }
    return narrowed;
}

std::string Widened(std::string_view code) {
    std::string wide;
    for (const char symbol : code)
        wide += symbol == '\x9C' ? "\u0153" : symbol == '\xAB' ? "\u00AB" : std::string(1, symbol);
    return wide;
}

// The result line of a common line (without its line end), or nothing when it is not common.
std::optional<std::string> Expected(bool decode, SymbolBytes form, std::string_view item) {
    const bool utf8 = form == SymbolBytes::Utf8;
    if (decode) {
        const std::string symbols = utf8 ? Narrowed(item) : std::string(item);
        if (symbols.empty() || symbols.size() > CodeLength || !IsCodeText(symbols)) return std::nullopt;
        return TotalDecoded(symbols) + "\n";
    }
    if (item.empty() || item.size() > 14 || !IsDigitText(item) || DigitsToNumber(item) >= 39062500000000.0)
        return std::nullopt;
    const std::string code = TotalEncoded(item);
    return (utf8 ? Widened(code) : code) + "\n";
}

// Two long outputs the same, or where they first differ: gtest's own message for two texts is a
// diff whose memory grows with the product of their line counts, more than a machine has here.
testing::AssertionResult SameLongOutput(std::string_view got, std::string_view expected) {
    if (got == expected) return testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(
        std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first - got.begin());
    const std::size_t lineFeedBefore = at == 0 ? std::string_view::npos : got.rfind('\n', at - 1);
    const std::size_t line = lineFeedBefore == std::string_view::npos ? 0 : lineFeedBefore + 1;
    return testing::AssertionFailure() << "the outputs differ from byte " << at << ": "
                                       << testing::PrintToString(std::string(got.substr(line, 40))) << " where "
                                       << testing::PrintToString(std::string(expected.substr(line, 40)))
                                       << " was expected";
}

struct LineCase {
    bool decode;
    SymbolBytes form;
    std::string line;
    std::optional<std::string> result;  // nothing: not common
};

TEST_P(EveryKernel, ShapesAndResults) {
    constexpr auto kUtf8 = SymbolBytes::Utf8;
    constexpr auto kSingle = SymbolBytes::SingleByte;
    const LineCase cases[] = {
        {false, kUtf8, "885\n", "000000HZ\n"},
        {false, kUtf8, "123456789\r\n", "000J@WZ\u0153\n"},
        {false, kSingle, "123456789\n", "000J@WZ\x9C\n"},
        {false, kUtf8, "00000000000885\n", "000000HZ\n"},
        {false, kUtf8, "39062499999999\n", "}}}}}}}}\n"},
        // Around multiples of 50^4, where an encoder splits the value's symbols.
        {false, kUtf8, "6249999\n", "0000}}}}\n"},
        {false, kUtf8, "6250000\n", "00010000\n"},
        {false, kUtf8, "6250001\n", "00010001\n"},
        {false, kUtf8, "39062493750000\n", "}}}}0000\n"},
        {false, kUtf8, "39062500000000\n", std::nullopt},   // would wrap
        {false, kUtf8, "000000000000885\n", std::nullopt},  // 15 digits
        {false, kUtf8, "\n", std::nullopt},
        {false, kUtf8, "\r\n", std::nullopt},
        {false, kUtf8, "12a\n", std::nullopt},
        {false, kUtf8, " 885\n", std::nullopt},
        {false, kUtf8, "885\r\r\n", std::nullopt},
        {false, kUtf8, "88\r5\n", std::nullopt},  // a CR that ends no line
        {false, kUtf8, "885", std::nullopt},      // no line end
        {true, kUtf8, "000000HZ\n", "885\n"},
        {true, kUtf8, "HZ\r\n", "885\n"},
        {true, kUtf8, "H\rZ\n", std::nullopt},  // a CR that ends no line
        {true, kUtf8, "00000000\n", "0\n"},
        // Around multiples of 10^8, where a decoder splits the value's digits.
        {true, kUtf8, "000F}}}}\n", "99999999\n"},
        {true, kUtf8, "000G0000\n", "100000000\n"},
        {true, kUtf8, "000G0001\n", "100000001\n"},
        {true, kUtf8, "}}}Y0000\n", "39062400000000\n"},
        {true, kUtf8, "C\u0153}}}}}}\n", "9999999999999\n"},
        {true, kUtf8, "C-000000\n", "10000000000000\n"},
        {true, kUtf8, "\u0153\u00AB\n", "1996\n"},
        {true, kUtf8, "\u0153\u0153\u0153\u0153\u0153\u0153\u0153\u0153\n", "31090561224489\n"},
        {true, kUtf8, "000000000\n", std::nullopt},  // nine symbols
        {true, kUtf8, "0000000h\n", std::nullopt},
        {true, kUtf8, "\x9C\n", std::nullopt},  // not UTF-8
        {true, kSingle, "\x9C\xAB\n", "1996\n"},
        {true, kSingle, "\u0153\n", std::nullopt},    // two bytes that are not symbols
        {true, kSingle, "J@WZ\xC5\n", std::nullopt},  // 0xC5 is 'E' (0x45) with the high bit set
        {true, kUtf8, "\xC5\n", std::nullopt},        // a lead without its trail
        {true, kUtf8, "\xC5\x93\xC5\n", std::nullopt},
        {true, kUtf8, "\x93\n", std::nullopt},
        {true, kUtf8, "\xC2\x93\n", std::nullopt},  // the trail of the other symbol
        {true, kUtf8, "0\xC5\x93\x93\n", std::nullopt},
        {true, kUtf8, "0\xAB\n", std::nullopt},     // a trail without its lead
        {true, kUtf8, "\xC5\xAB\n", std::nullopt},  // one symbol's lead, the other's trail
        {true, kUtf8, "\n", std::nullopt},
    };
    const ConversionKernel& kernel = GetParam();
    for (const LineCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "line " << testing::PrintToString(row.line));
        const KernelRun run = Convert(kernel, row.decode, row.form, row.line);
        EXPECT_EQ(run.counts.lines, row.result ? 1u : 0u);
        EXPECT_EQ(run.counts.consumed, row.result ? row.line.size() : 0u);
        EXPECT_EQ(run.output, row.result.value_or(""));
        // Where the line end is right, the test's own reference gives the same.
        std::string_view item = row.line;
        if (item.ends_with("\n")) item.remove_suffix(item.ends_with("\r\n") ? 2 : 1);
        if (row.line.ends_with("\n") && item.find('\r') == std::string_view::npos) {
            EXPECT_EQ(Expected(row.decode, row.form, item), row.result) << "the reference disagrees";
        }
        // The same line among common lines, where a kernel that takes lines four at a time sees
        // it: after lines of zeros of 2 to 17 bytes, so that it starts at each place of a 16-byte
        // vector register (and a UTF-8 symbol straddles two registers).
        if (!row.line.ends_with("\n")) continue;
        const std::string filler = row.decode ? "000000HZ\n" : "885\n";
        const std::string fillerResult = row.decode ? "885\n" : "000000HZ\n";
        const std::string zerosResult = row.decode ? "0\n" : "00000000\n";
        constexpr std::size_t kAfter = 24;
        for (std::size_t before = 2; before <= 17; ++before) {
            // A line of up to 8 zeros, or one of 7 and one of the rest.
            const std::vector<std::size_t> zeros =
                before <= 9 ? std::vector<std::size_t>{before - 1} : std::vector<std::size_t>{7, before - 9};
            std::string block;
            std::string expected;
            for (const std::size_t count : zeros) {
                block += std::string(count, '0') + "\n";
                expected += zerosResult;
            }
            block += row.line;
            expected += row.result.value_or("");
            for (std::size_t line = 0; line < kAfter; ++line) {
                block += filler;
                if (row.result) expected += fillerResult;
            }
            const KernelRun amid = Convert(kernel, row.decode, row.form, block);
            EXPECT_EQ(amid.counts.lines, zeros.size() + (row.result ? 1 + kAfter : 0))
                << "after " << before << " bytes";
            EXPECT_EQ(amid.output, expected) << "after " << before << " bytes";
        }
    }
}

// A random item: mostly common, sometimes a near miss (a byte changed, one too many, a symbol
// cut in two), so that blocks run for a few dozen lines before one is not common.
std::string RandomItem(std::mt19937_64& random, bool decode, SymbolBytes form) {
    const bool nearMiss = random() % 32 == 0;
    std::string item;
    const auto length = static_cast<std::size_t>(1 + random() % (decode ? CodeLength + nearMiss : 14 + nearMiss));
    for (std::size_t index = 0; index < length; ++index)
        item += decode ? CodeAlphabet[static_cast<std::size_t>(random() % CodeAlphabet.size())]
                       : static_cast<char>('0' + random() % 10);
    if (decode && form == SymbolBytes::Utf8) item = Widened(item);
    if (nearMiss && random() % 2 == 0) {
        const auto byte = static_cast<char>(random());
        item[static_cast<std::size_t>(random() % item.size())] =
            byte == '\n' || byte == '\r' ? 'x' : byte;  // not a line end
    }
    if (nearMiss && random() % 4 == 0) item.pop_back();
    return item;
}

TEST_P(EveryKernel, RandomBlocksMatchOneLineAtATime) {
    std::mt19937_64 random(14);
    const ConversionKernel& kernel = GetParam();
    for (const bool decode : {false, true}) {
        for (const SymbolBytes form : {SymbolBytes::Utf8, SymbolBytes::SingleByte}) {
            SCOPED_TRACE(decode ? "decode" : "encode");
            for (int blockLines = 0; blockLines < kRandomLines / 12;) {
                // Common lines run on to the first that is not common, with more lines after it.
                std::string block;
                std::string expected;
                std::size_t lines = 0;
                for (bool common = true; common; ++blockLines) {
                    const std::string item = RandomItem(random, decode, form);
                    const std::optional<std::string> result = Expected(decode, form, item);
                    block += item + (random() % 4 == 0 ? "\r\n" : "\n");
                    common = result.has_value();
                    expected += result.value_or("");
                    lines += common ? 1 : 0;
                }
                block += "885\n000000HZ\n";
                const KernelRun run = Convert(kernel, decode, form, block);
                ASSERT_EQ(run.counts.lines, lines) << testing::PrintToString(block);
                ASSERT_EQ(run.output, expected) << testing::PrintToString(block);
                const KernelRun limited = Convert(kernel, decode, form, block, lines / 2);
                ASSERT_EQ(limited.counts.lines, lines / 2);
                ASSERT_EQ(limited.output, expected.substr(0, limited.output.size()));
            }
        }
    }
}

TEST_P(EveryKernel, AgreesWithPlainOnLongBlocksOnEveryThread) {
    std::mt19937_64 random(15);
    std::string numbers;
    std::string codes;
    for (int line = 0; line < kRandomLines; ++line) {
        const std::uint64_t value = random() % 39062500000000;
        numbers += std::to_string(value >> (random() % 40)) + "\n";
        codes += Widened(SymbolsOf(static_cast<int>(1 + random() % CodeLength), static_cast<double>(value))) + "\n";
    }
    const KernelRun plainEncode = Convert(PlainKernel(), false, SymbolBytes::Utf8, numbers);
    const KernelRun plainDecode = Convert(PlainKernel(), true, SymbolBytes::Utf8, codes);
    EXPECT_EQ(plainEncode.counts.consumed, numbers.size());
    EXPECT_EQ(plainDecode.counts.consumed, codes.size());
    const ConversionKernel& kernel = GetParam();
    EXPECT_TRUE(SameLongOutput(Convert(kernel, false, SymbolBytes::Utf8, numbers).output, plainEncode.output));
    EXPECT_TRUE(SameLongOutput(Convert(kernel, true, SymbolBytes::Utf8, codes).output, plainDecode.output));
    // Another thread runs on a stack of its own, aligned only as its platform promises (16
    // bytes on Windows, where a kernel that spilled to an aligned 64-byte slot would crash).
    KernelRun encoded, decoded;
    std::thread([&] {
        encoded = Convert(kernel, false, SymbolBytes::Utf8, numbers);
        decoded = Convert(kernel, true, SymbolBytes::Utf8, codes);
    }).join();
    EXPECT_TRUE(SameLongOutput(encoded.output, plainEncode.output)) << "on another thread";
    EXPECT_TRUE(SameLongOutput(decoded.output, plainDecode.output)) << "on another thread";
}

// The longest common lines, so that four of them take 64 bytes or more than 64, in blocks of
// every length up to more lines than a kernel takes at once: the last lines of each block end
// near or at the block's end, and the results fill the room given for them.
TEST_P(EveryKernel, LongestLinesUpToTheBlockEnd) {
    const LineCase longest[] = {
        {true, SymbolBytes::Utf8, "\u0153\u0153\u0153\u0153\u0153\u0153\u0153\u0153\r\n", "31090561224489\n"},
        {true, SymbolBytes::Utf8, "\u00AB\u0153\u00AB\u0153\u00AB\u0153\u00AB\u0153\n", "36561499599839\n"},
        {false, SymbolBytes::Utf8, "39062499999999\r\n", "}}}}}}}}\n"},
        {false, SymbolBytes::Utf8, "31090561224489\n", "\u0153\u0153\u0153\u0153\u0153\u0153\u0153\u0153\n"},
    };
    const ConversionKernel& kernel = GetParam();
    for (const LineCase& row : longest) {
        SCOPED_TRACE(testing::PrintToString(row.line));
        std::string block, expected;
        for (std::size_t lines = 1; lines <= 40; ++lines) {
            block += row.line;
            expected += *row.result;
            const KernelRun run = Convert(kernel, row.decode, row.form, block, lines);
            EXPECT_EQ(run.counts.lines, lines);
            EXPECT_EQ(run.counts.consumed, block.size());
            EXPECT_EQ(run.output, expected);
        }
    }
}

// A column item in each slot form: UTF-32 code units, and the UTF-8 and Windows-1252 bytes of
// the same characters (the tests' characters all lie below U+0800 and in Windows-1252).
struct ColumnItem {
    std::u32string text;
    bool common;  // a kernel must take it
};

std::string Utf8Of(std::u32string_view text) {
    std::string bytes;
    for (const char32_t unit : text) {
        if (unit < 0x80) {
            bytes += static_cast<char>(unit);
        } else {
            bytes += static_cast<char>(0xC0 | (unit >> 6));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

std::string Windows1252Of(std::u32string_view text) {
    std::string bytes;
    for (const char32_t unit : text) bytes += unit == U'\u0153' ? '\x9C' : static_cast<char>(unit);
    return bytes;
}

// The items laid out in slots of `width` characters, in the form's bytes, zero-padded; each item
// fits (a UTF-8 one in width bytes).
std::string Slots(const std::vector<ColumnItem>& items, std::size_t width, detail::SlotForm form) {
    std::string column;
    for (const ColumnItem& item : items) {
        std::string bytes;
        if (form == detail::SlotForm::Utf32) {
            bytes.resize(item.text.size() * sizeof(char32_t));
            std::memcpy(bytes.data(), item.text.data(), bytes.size());
        } else {
            bytes = form == detail::SlotForm::Utf8 ? Utf8Of(item.text) : Windows1252Of(item.text);
        }
        const std::size_t slot = width * (form == detail::SlotForm::Utf32 ? sizeof(char32_t) : 1);
        bytes.resize(slot, '\0');
        column += bytes.substr(0, slot);
    }
    return column;
}

// Each item of a column, alone, through the kernel's column entries and through the one-item
// C functions on the slot's text: a kernel takes every common item, and what it takes it
// converts as they do.
TEST_P(EveryKernel, ColumnsAsOneItemAtATime) {
    std::vector<ColumnItem> items = {
        {U"885", true},
        {U"0", true},
        {U"39062499999999", true},
        {U"00000000000885", true},
        {U"39062500000000", false},
        {U"000000000000885", false},
        {U"12a", false},
        {U" 885", false},
        {U"", false},
        {U"HZ", true},
        {U"000000HZ", true},
        {U"}}}}}}}}", true},
        {U"\u0153\u00AB", true},
        {U"\u0153\u0153\u0153\u0153\u0153\u0153\u0153\u0153", true},
        {U"hz", false},
        {U"HZ ", false},
        {U"000000000", false},
        {U"\u00E9", false},
        // U+009C is no symbol, though its low byte is œ's in Windows-1252.
        {U"0000000\u009C", false},
        {U"8\u00E985", false},
        {U"H\u0153\u00E9", false},
        {U"HZ\x01", false},
        {U"\x7F", false},
        {U"885\u0000", true},
        {U"H\u0000Z", true},
        {U"\u0000HZ", false},
    };
    std::mt19937_64 random(35);
    for (int item = 0; item < 2000; ++item) {
        const std::uint64_t value = random() % 39062500000000;
        const std::string number = std::to_string(value >> (random() % 40));
        const std::string code = SymbolsOf(static_cast<int>(1 + random() % CodeLength), static_cast<double>(value));
        items.push_back({std::u32string(number.begin(), number.end()), true});
        std::u32string wide;
        for (const char symbol : code) wide += symbol == '\x9C' ? U'\u0153' : static_cast<unsigned char>(symbol);
        items.push_back({wide, true});
    }
    const ConversionKernel& kernel = GetParam();
    for (const auto form : {detail::SlotForm::SingleByte, detail::SlotForm::Utf8, detail::SlotForm::Utf32}) {
        const base50_encoding encoding = form == detail::SlotForm::SingleByte ? BASE50_WINDOWS_1252 : BASE50_UTF8;
        for (const std::size_t width : std::initializer_list<std::size_t>{5, 8, 12, 16, 17, 24}) {
            // Each item cut to the slot (a common one stays common), whole characters in UTF-8.
            std::vector<ColumnItem> fitted = items;
            for (ColumnItem& item : fitted) {
                item.text.resize(std::min(item.text.size(), width));
                while (form == detail::SlotForm::Utf8 && Utf8Of(item.text).size() > width) item.text.pop_back();
            }
            const std::string column = Slots(fitted, width, form);
            const std::size_t slot = column.size() / items.size();
            for (std::size_t index = 0; index < items.size(); ++index) {
                const ColumnItem& item = fitted[index];
                SCOPED_TRACE(testing::PrintToString(Utf8Of(item.text)) + " width " + std::to_string(width));
                const std::string text =
                    form == detail::SlotForm::SingleByte ? Windows1252Of(item.text) : Utf8Of(item.text);
                const std::string held = text.substr(0, text.find('\0'));
                const char* const at = column.data() + index * slot;
                char code[CodeLength] = {};
                char expectedCode[BASE50_CODE_ROOM] = {};
                std::uint64_t value = 0, expectedValue = 0, number = 0;
                const bool isNumber =
                    base50_parse_number(held.data(), held.size(), encoding, &number).status == BASE50_OK &&
                    base50_encode_value(number, BASE50_WINDOWS_1252, expectedCode).status == BASE50_OK;
                const bool isCode =
                    base50_decode_value(held.data(), held.size(), encoding, &expectedValue).status == BASE50_OK;
                const std::size_t encoded = kernel.encodeSlots(at, slot, 1, form, code);
                const std::size_t decoded = kernel.decodeSlots(at, slot, 1, form, &value);
                if (encoded == 1) {
                    EXPECT_EQ(std::string(code, CodeLength), std::string(expectedCode, CodeLength));
                }
                if (decoded == 1) {
                    EXPECT_EQ(value, expectedValue);
                }
                EXPECT_TRUE(encoded == 0 || isNumber);
                EXPECT_TRUE(decoded == 0 || isCode);
                if (item.common) {
                    EXPECT_TRUE((isNumber && encoded == 1) || (isCode && decoded == 1));
                }
            }
            // The whole column at once: the kernel stops at the first item it leaves.
            std::vector<std::uint64_t> values(items.size());
            const std::size_t decoded = kernel.decodeSlots(column.data(), slot, items.size(), form, values.data());
            std::size_t firstLeft = 0;
            while (firstLeft < items.size() &&
                   kernel.decodeSlots(column.data() + firstLeft * slot, slot, 1, form, values.data()) == 1)
                ++firstLeft;
            EXPECT_EQ(decoded, firstLeft);
        }
    }
}

// Values below 50^8 to codes as one value at a time, up to the first that is not.
TEST_P(EveryKernel, ValuesAsOneAtATime) {
    const std::uint64_t values[] = {0, 885, 123456789, 39062499999999, 39062500000000, 7};
    char codes[sizeof values / sizeof values[0] * CodeLength];
    const std::size_t encoded = GetParam().encodeValues(values, std::size(values), codes);
    EXPECT_EQ(encoded, 4u);
    for (std::size_t index = 0; index < encoded; ++index) {
        char expected[BASE50_CODE_ROOM];
        base50_encode_value(values[index], BASE50_WINDOWS_1252, expected);
        EXPECT_EQ(std::string(codes + index * CodeLength, CodeLength), std::string(expected, CodeLength));
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(CommonLines, EveryKernel, testing::ValuesIn(base50_internal::detail::ConversionKernels()),
                         [](const testing::TestParamInfo<ConversionKernel>& kernel) {
                             return std::string(kernel.param.name);
                         });

TEST(PickKernel, TheNamedKernelWhereSupportedElseTheFastest) {
    const ConversionKernel* fastest = nullptr;
    for (const ConversionKernel& kernel : base50_internal::detail::ConversionKernels())
        if (kernel.supported()) fastest = &kernel;
    ASSERT_NE(fastest, nullptr);
    EXPECT_EQ(base50_internal::detail::PickKernel(nullptr).name, fastest->name);
    EXPECT_EQ(base50_internal::detail::PickKernel("no such kernel").name, fastest->name);
    for (const ConversionKernel& kernel : base50_internal::detail::ConversionKernels()) {
        const std::string name(kernel.name);
        EXPECT_EQ(base50_internal::detail::PickKernel(name.c_str()).name,
                  kernel.supported() ? kernel.name : fastest->name);
    }
}
