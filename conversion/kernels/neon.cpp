// SPDX-License-Identifier: MIT
// The NEON kernel, for arm64: the LFs of 64 bytes by four compares folded into one word; code
// lines decoded four at a time, their symbols gathered from the 64 bytes and looked up by table
// lookups, summed by widening multiply-adds and written as decimal digits in vector steps.
#include "kernels/cpu_features.h"

#if defined(BASE50_NEON)
#include <arm_neon.h>
#include <bit>
#include <cstdint>

#include "kernels/four_lines.h"
#include "kernels/line_steps.h"
#include "kernels/slot_steps.h"

namespace base50_internal::detail {
namespace {

inline uint8x16x4_t LoadChunk(const char* bytes) { return vld1q_u8_x4(reinterpret_cast<const std::uint8_t*>(bytes)); }

// The marked bytes (all ones, or zero) of 64 as the bits of a word, the first byte lowest: each
// mark keeps one bit of its place in 8, and pairwise adds fold the 64 bytes into 64 bits.
inline std::uint64_t MarkedBits(const uint8x16x4_t& marks) {
    static constexpr std::uint8_t kPlaces[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t places = vld1q_u8(kPlaces);
    const uint8x16_t halves = vpaddq_u8(vpaddq_u8(vandq_u8(marks.val[0], places), vandq_u8(marks.val[1], places)),
                                        vpaddq_u8(vandq_u8(marks.val[2], places), vandq_u8(marks.val[3], places)));
    return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(halves, halves)), 0);
}

inline std::uint64_t BytesEqual(const uint8x16x4_t& chunk, char byte) {
    const uint8x16_t match = vdupq_n_u8(static_cast<std::uint8_t>(byte));
    return MarkedBits({{vceqq_u8(chunk.val[0], match), vceqq_u8(chunk.val[1], match), vceqq_u8(chunk.val[2], match),
                        vceqq_u8(chunk.val[3], match)}});
}

struct NeonSteps {
    static std::uint64_t LineFeedBits(const char* bytes) { return BytesEqual(LoadChunk(bytes), '\n'); }
    static char* WriteDecimal(std::uint64_t value, char* out) { return detail::WriteDecimal(value, out); }
};

// In UTF-8, the lead bytes of the wide symbols among 64 bytes, which their symbols leave out,
// and the bytes where a wide symbol is broken: one's trail without its lead before it, or a
// byte after one's lead that is not its trail.
struct WideSymbolBytes {
    std::uint64_t leads = 0;
    std::uint64_t broken = 0;
};

inline WideSymbolBytes WideSymbolBytesOf(const uint8x16x4_t& chunk) {
    uint8x16x4_t leads;
    uint8x16x4_t broken;
    uint8x16_t before = vdupq_n_u8(0);  // no lead before the first byte
    for (std::size_t part = 0; part < 4; ++part) {
        const uint8x16_t bytes = chunk.val[part];
        const uint8x16_t previous = vextq_u8(before, bytes, 15);
        leads.val[part] = vdupq_n_u8(0);
        broken.val[part] = vdupq_n_u8(0);
        for (const WideSymbol& wide : kWideSymbols) {
            const uint8x16_t lead = vdupq_n_u8(static_cast<std::uint8_t>(Utf8Lead(wide.character)));
            const uint8x16_t trail = vdupq_n_u8(static_cast<std::uint8_t>(Utf8Trail(wide.character)));
            leads.val[part] = vorrq_u8(leads.val[part], vceqq_u8(bytes, lead));
            broken.val[part] = vorrq_u8(broken.val[part], veorq_u8(vceqq_u8(previous, lead), vceqq_u8(bytes, trail)));
        }
        before = bytes;
    }
    return {MarkedBits(leads), MarkedBits(broken)};
}

// The bytes below 0x80 a symbol can be: 96 from the first printable one, which two table
// lookups cover, over 64 bytes and then 32.
inline constexpr std::uint8_t kFirstLookedUp = 0x20;
static_assert([] {
    for (const char symbol : CodeAlphabet)
        if (static_cast<unsigned char>(symbol) < kFirstLookedUp) return false;
    return true;
}());

// Each narrowed byte's symbol value, or kNotASymbol: a byte below 0x80 through the symbol table
// (a byte past the part a lookup covers keeps what it has), the two wide ones set apart.
template <SymbolBytes Form>
uint8x16_t SymbolValuesNeon(uint8x16_t symbols) {
    const uint8x16x4_t lowTable = vld1q_u8_x4(kSymbolValues.data() + kFirstLookedUp);
    const uint8x16x2_t highTable = vld1q_u8_x2(kSymbolValues.data() + kFirstLookedUp + 64);
    const uint8x16_t index = vsubq_u8(symbols, vdupq_n_u8(kFirstLookedUp));
    uint8x16_t values = vqtbx4q_u8(vdupq_n_u8(kNotASymbol), lowTable, index);
    values = vqtbx2q_u8(values, highTable, vsubq_u8(index, vdupq_n_u8(64)));
    for (std::size_t wide = 0; wide < 2; ++wide) {
        const uint8x16_t isWide = vceqq_u8(symbols, vdupq_n_u8(static_cast<std::uint8_t>(kNarrowedWide<Form>[wide])));
        values = vbslq_u8(isWide, vdupq_n_u8(static_cast<std::uint8_t>(SymbolValue(kWideSymbols[wide].byte))), values);
    }
    return values;
}

// The places of two lines' symbols among the 64 bytes, the first line's in the low half.
inline uint8x16_t PlacesOfTwo(const FourLineShapes& shapes, std::size_t first) {
    // A place is below kWindow or kNoPlace, a start below 64: no byte carries into the next.
    const std::uint64_t low = shapes.places[first] + kLowBits * shapes.starts[first];
    const std::uint64_t high = shapes.places[first + 1] + kLowBits * shapes.starts[first + 1];
    return vcombine_u8(vcreate_u8(low), vcreate_u8(high));
}

// The code values of two lines, each eight symbol values of a half of `values`, the first
// symbol lowest: adjacent values weighed and added in pairs, the pairs in fours, the fours in
// the eight, each step a widening multiply and a pairwise add.
inline uint64x2_t CodeValuesOfTwo(uint8x16_t values) {
    const uint8x16_t symbolWeights = vreinterpretq_u8_u16(vdupq_n_u16(50 | 1u << 8));  // bytes 50, 1
    const uint16x8_t pairWeights = vreinterpretq_u16_u32(vdupq_n_u32(kTwoSymbolValues | 1u << 16));
    const uint32x4_t fourWeights = vreinterpretq_u32_u64(vdupq_n_u64(kFourSymbolValues | std::uint64_t{1} << 32));
    const uint16x8_t pairs =
        vpaddq_u16(vmull_u8(vget_low_u8(values), vget_low_u8(symbolWeights)), vmull_high_u8(values, symbolWeights));
    const uint32x4_t fours =
        vpaddq_u32(vmull_u16(vget_low_u16(pairs), vget_low_u16(pairWeights)), vmull_high_u16(pairs, pairWeights));
    return vpaddq_u64(vmull_u32(vget_low_u32(fours), vget_low_u32(fourWeights)), vmull_high_u32(fours, fourWeights));
}

// Two values below 50^8 as their eight decimal digits above 10^8 and below, in the order
// written: the first value's above and below, then the second's. Below 2^46 a value and its
// quotient by 10^8 are exact in a double; the quotient, rounded once, stays below the next
// whole number, so truncating it is the whole quotient.
inline uint32x4_t EightsOfTwo(uint64x2_t values) {
    const uint64x2_t above = vcvtq_u64_f64(vdivq_f64(vcvtq_f64_u64(values), vdupq_n_f64(1e8)));
    const uint32x2_t aboveEights = vmovn_u64(above);
    // The remainder lies below 2^32, so the low halves give it exactly.
    const uint32x2_t belowEights = vmls_n_u32(vmovn_u64(values), aboveEights, 100'000'000);
    const uint32x2x2_t inOrder = vzip_u32(aboveEights, belowEights);
    return vcombine_u32(inOrder.val[0], inOrder.val[1]);
}

// The multiplier m that makes (x * m) >> shift the quotient of x by `divisor` for each x the
// writer below splits: 2^shift / divisor, rounded up.
constexpr std::uint32_t ReciprocalOf(std::uint32_t divisor, unsigned shift) {
    return static_cast<std::uint32_t>((std::uint64_t{1} << shift) / divisor + 1);
}

// The sixteen decimal digits of each of two values, given as EightsOfTwo gives them, as ASCII,
// the first digit lowest: as SSE2 writes them (sse2_decimal.h), each lane split in two by a
// multiply with a scaled reciprocal, 4-digit groups, then pairs, then digits, the pairs' tens
// and ones interleaved into a register for each value at the end.
inline uint8x16x2_t DigitsOfTwo(uint32x4_t eights) {
    // Doubling multiplies keep the high half: (x * m) >> 31 in 32-bit lanes, >> 15 in 16-bit ones.
    constexpr unsigned kTenThousandsShift = 44;
    constexpr auto byTenThousand = static_cast<std::int32_t>(ReciprocalOf(10'000, kTenThousandsShift));
    const uint32x4_t tenThousands = vshrq_n_u32(
        vreinterpretq_u32_s32(vqdmulhq_n_s32(vreinterpretq_s32_u32(eights), byTenThousand)), kTenThousandsShift - 31);
    const uint32x4_t belowTenThousand = vmlsq_n_u32(eights, tenThousands, 10'000);
    const uint16x8_t fours = vreinterpretq_u16_u32(vsliq_n_u32(tenThousands, belowTenThousand, 16));
    constexpr unsigned kHundredsShift = 19;
    constexpr auto byHundred = static_cast<std::int16_t>(ReciprocalOf(100, kHundredsShift));
    const uint16x8_t hundreds = vshrq_n_u16(
        vreinterpretq_u16_s16(vqdmulhq_n_s16(vreinterpretq_s16_u16(fours), byHundred)), kHundredsShift - 15);
    const uint16x8_t belowHundred = vmlsq_n_u16(fours, hundreds, 100);
    const uint8x16_t pairs = vreinterpretq_u8_u16(vsliq_n_u16(hundreds, belowHundred, 8));
    constexpr unsigned kTensShift = 11;
    const uint8x16_t byTen = vdupq_n_u8(static_cast<std::uint8_t>(ReciprocalOf(10, kTensShift)));
    // The high bytes of the 16-bit products, by narrowing shifts.
    const uint8x16_t productHighs = vshrn_high_n_u16(vshrn_n_u16(vmull_u8(vget_low_u8(pairs), vget_low_u8(byTen)), 8),
                                                     vmull_high_u8(pairs, byTen), 8);
    const uint8x16_t tens = vshrq_n_u8(productHighs, kTensShift - 8);
    const uint8x16_t ones = vmlsq_u8(pairs, tens, vdupq_n_u8(10));
    const uint8x16_t zero = vdupq_n_u8('0');
    return {{vorrq_u8(vzip1q_u8(tens, ones), zero), vorrq_u8(vzip2q_u8(tens, ones), zero)}};
}

// Writes the decimal digits of a value below 10^14 (its first two of sixteen digits '0') with no
// leading zeros, and an LF; stores 16 bytes at `out`.
inline void WriteDecimalLine(uint8x16_t digits, char*& out) {
    static constexpr std::uint8_t kInOrder[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const uint8x16_t line = vextq_u8(digits, vdupq_n_u8('\n'), 1);  // the first digit makes room for the LF
    // Each byte that is not '0' as four bits, by a narrowing shift.
    const uint8x16_t shown = vmvnq_u8(vceqq_u8(line, vdupq_n_u8('0')));
    const std::uint64_t shownBits = vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(shown), 4)), 0);
    // The leading zeros: all but the last digit's (the 15th byte), which is always written.
    const auto leading = static_cast<std::uint8_t>(std::countr_zero(shownBits | std::uint64_t{0xF} << 56) / 4);
    const uint8x16_t slid = vqtbl1q_u8(line, vaddq_u8(vld1q_u8(kInOrder), vdupq_n_u8(leading)));
    vst1q_u8(reinterpret_cast<std::uint8_t*>(out), slid);
    out += 16 - leading;
}

// Four code lines at once, from the 64 bytes at `text` (`left` bytes to the end of the block, at
// least kChunk, else false): their symbols gathered right-aligned from the 64 bytes by table
// lookups, the places no symbol fills keeping '0' as if the code were written with leading
// zeros; looked up, summed and written as decimal digits with their LFs. Sets `used` to the
// bytes the four take; false (and nothing written) unless all four are common.
template <SymbolBytes Form>
bool DecodeFourLinesNeon(const char* text, std::size_t left, std::size_t& used, char*& out) {
    if (left < kChunk) return false;
    const uint8x16x4_t chunk = LoadChunk(text);
    WideSymbolBytes wide;
    if constexpr (Form == SymbolBytes::Utf8) wide = WideSymbolBytesOf(chunk);
    FourLineShapes shapes;
    if (!ShapesOfFourLines<Form>(BytesEqual(chunk, '\n'), BytesEqual(chunk, '\r'), wide.leads, wide.broken, shapes))
        return false;
    const uint8x16_t zeros = vdupq_n_u8(static_cast<std::uint8_t>(CodeAlphabet[0]));
    const uint8x16_t firstTwo = SymbolValuesNeon<Form>(vqtbx4q_u8(zeros, chunk, PlacesOfTwo(shapes, 0)));
    const uint8x16_t lastTwo = SymbolValuesNeon<Form>(vqtbx4q_u8(zeros, chunk, PlacesOfTwo(shapes, 2)));
    if (vmaxvq_u8(vmaxq_u8(firstTwo, lastTwo)) == kNotASymbol) return false;
    const uint8x16x2_t firstDigits = DigitsOfTwo(EightsOfTwo(CodeValuesOfTwo(firstTwo)));
    const uint8x16x2_t lastDigits = DigitsOfTwo(EightsOfTwo(CodeValuesOfTwo(lastTwo)));
    WriteDecimalLine(firstDigits.val[0], out);
    WriteDecimalLine(firstDigits.val[1], out);
    WriteDecimalLine(lastDigits.val[0], out);
    WriteDecimalLine(lastDigits.val[1], out);
    used = shapes.used;
    return true;
}

// One line by the shared steps; out of line, as AVX2's, so that the four-line loop that falls
// back to it keeps its registers.
template <SymbolBytes Form>
__attribute__((noinline)) bool DecodeOneLineNeon(std::string_view lines, const LineSpan& line, char*& out) {
    return ConvertOne<DecodeLine<Form, NeonSteps>>(lines, line, out);
}

CommonLines DecodeLinesNeon(std::string_view lines, std::size_t maxLines, SymbolBytes form, char* out) {
    return form == SymbolBytes::Utf8
               ? ConvertGroupsAtATime<DecodeFourLinesNeon<SymbolBytes::Utf8>, DecodeOneLineNeon<SymbolBytes::Utf8>, 4>(
                     lines, maxLines, out)
               : ConvertGroupsAtATime<DecodeFourLinesNeon<SymbolBytes::SingleByte>,
                                      DecodeOneLineNeon<SymbolBytes::SingleByte>, 4>(lines, maxLines, out);
}

}  // namespace

// The shared entries over NeonSteps, but for the decoder of lines.
constinit const ConversionKernel kNeonKernel = [] {
    ConversionKernel kernel = KernelOfSteps<NeonSteps>("neon", EveryProcessor);
    kernel.decode = DecodeLinesNeon;
    return kernel;
}();

}  // namespace base50_internal::detail
#endif
