// SPDX-License-Identifier: MIT
// The NEON kernel: the LFs of 64 bytes by four compares folded into one word, for arm64.
#include "kernels/cpu_features.h"

#if defined(BASE50_NEON)
#include <arm_neon.h>

#include "kernels/line_steps.h"
#include "kernels/slot_steps.h"

namespace base50_internal::detail {
namespace {

struct NeonSteps {
    // Each compare's bytes keep one bit of their place in 8; pairwise adds then fold 64 bytes
    // into 64 bits, the first byte lowest.
    static std::uint64_t LineFeedBits(const char* bytes) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes);
        const uint8x16_t feed = vdupq_n_u8('\n');
        static constexpr std::uint8_t kPlaces[16] = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
        const uint8x16_t places = vld1q_u8(kPlaces);
        const uint8x16_t first = vandq_u8(vceqq_u8(vld1q_u8(data), feed), places);
        const uint8x16_t second = vandq_u8(vceqq_u8(vld1q_u8(data + 16), feed), places);
        const uint8x16_t third = vandq_u8(vceqq_u8(vld1q_u8(data + 32), feed), places);
        const uint8x16_t fourth = vandq_u8(vceqq_u8(vld1q_u8(data + 48), feed), places);
        const uint8x16_t halves = vpaddq_u8(vpaddq_u8(first, second), vpaddq_u8(third, fourth));
        return vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(halves, halves)), 0);
    }
    static char* WriteDecimal(std::uint64_t value, char* out) { return detail::WriteDecimal(value, out); }
};

}  // namespace

constinit const ConversionKernel kNeonKernel = KernelOfSteps<NeonSteps>("neon", EveryProcessor);

}  // namespace base50_internal::detail
#endif
