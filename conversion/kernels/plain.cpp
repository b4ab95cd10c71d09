// SPDX-License-Identifier: MIT
// The portable kernel: 64-bit integer steps, on every machine.
#include "kernels/line_steps.h"
#include "kernels/slot_steps.h"

namespace base50_internal::detail {
namespace {

struct PlainSteps {
    // The LF bytes of 64 bytes as the bits of a word, the first byte lowest: eight bytes at a
    // time, each byte's high bit gathered into one bit by a multiply.
    static std::uint64_t LineFeedBits(const char* bytes) {
        constexpr std::uint64_t kGather = 0x0102040810204080;  // bit 8k to bit 56 + k, no carries
        std::uint64_t bits = 0;
        for (unsigned word = 0; word < 8; ++word) {
            const std::uint64_t feeds = LineFeedBytes(LoadLittleEndian(bytes + 8 * word));
            bits |= (((feeds >> 7) * kGather) >> 56) << (8 * word);
        }
        return bits;
    }
    static char* WriteDecimal(std::uint64_t value, char* out) { return detail::WriteDecimal(value, out); }
};

}  // namespace

constinit const ConversionKernel kPlainKernel = KernelOfSteps<PlainSteps>("plain", EveryProcessor);

}  // namespace base50_internal::detail
