// SPDX-License-Identifier: MIT
// SSE2's way of writing a value's decimal digits, which the SSE2 kernel and the AVX-512 one share.
#pragma once

#include "kernels/cpu_features.h"

#if defined(BASE50_SSE2)
#include <bit>
#include <cstdint>
#include <emmintrin.h>

namespace base50_internal::detail {

// The sixteen digits of `value` (< 10^16) as ASCII, the first digit in the lowest byte: every
// lane splits in two by a multiply with a scaled reciprocal, 4-digit groups, then pairs, then digits.
inline __m128i SixteenDigitsAscii(std::uint64_t value) {
    const std::uint64_t high = value / 100'000'000;
    const std::uint64_t low = value % 100'000'000;
    const __m128i eights = _mm_set_epi64x(static_cast<long long>(low), static_cast<long long>(high));
    const __m128i aboveFour = _mm_srli_epi64(_mm_mul_epu32(eights, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
    const __m128i belowFour = _mm_sub_epi64(eights, _mm_mul_epu32(aboveFour, _mm_set1_epi32(10'000)));
    const __m128i fours = _mm_or_si128(aboveFour, _mm_slli_epi64(belowFour, 32));  // < 10^4 in each 32 bits
    const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
    const __m128i belowHundred = _mm_sub_epi16(fours, _mm_mullo_epi16(hundreds, _mm_set1_epi16(100)));
    const __m128i pairs = _mm_or_si128(hundreds, _mm_slli_epi32(belowHundred, 16));  // < 100 in each 16 bits
    const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
    const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    return _mm_add_epi8(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi8('0'));
}

// Writes the decimal digits of `value` (< 10^16) and returns their end; stores 16 bytes at `out`.
inline char* WriteShortDecimal(std::uint64_t value, char* out) {
    const __m128i digits = SixteenDigitsAscii(value);
    const auto zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(digits, _mm_set1_epi8('0'))));
    const auto leading = static_cast<unsigned>(std::countr_zero(~zeros | 0x8000));  // 0 keeps one digit
    // A byte shift by a count known only now: each term is zero where its shift passes 63 bits.
    const auto bits = std::uint64_t{leading} * 8;
    const __m128i upper = _mm_srli_si128(digits, 8);
    const __m128i shifted =
        _mm_or_si128(_mm_or_si128(_mm_srl_epi64(digits, _mm_cvtsi64_si128(static_cast<long long>(bits))),
                                  _mm_sll_epi64(upper, _mm_cvtsi64_si128(static_cast<long long>(64 - bits)))),
                     _mm_srl_epi64(upper, _mm_cvtsi64_si128(static_cast<long long>(bits - 64))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), shifted);
    return out + (16 - leading);
}

}  // namespace base50_internal::detail
#endif
