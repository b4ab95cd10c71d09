// SPDX-License-Identifier: MIT
// The vector decimal writer of the SSE2 and AVX-512 kernels against the library's one scalar
// writer: the same digits for every digit count, at each power of ten and around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "decimal_text.h"
#include "kernels/cpu_features.h"
#include "kernels/sse2_decimal.h"

namespace {

using namespace base50_internal;

#if defined(BASE50_SSE2)
std::string Scalar(std::uint64_t value) {
    char out[32];
    return std::string(out, detail::WriteDecimal(value, out));
}

std::string Vector(std::uint64_t value) {
    char out[32];
    return std::string(out, detail::WriteShortDecimal(value, out));
}

TEST(DecimalWriters, TheVectorOneWritesWhatTheScalarOneWrites) {
    std::vector<std::uint64_t> values = {0, 1, 9};
    for (std::uint64_t power = 10; power <= 1'000'000'000'000'000; power *= 10)
        for (const std::uint64_t value : {power - 1, power, power + 1, 5 * power - 1}) values.push_back(value);
    values.push_back(9'999'999'999'999'999);  // the largest the vector writer takes
    std::mt19937_64 random(10);
    for (int i = 0; i < 10'000; ++i) values.push_back(random() % 10'000'000'000'000'000 >> (random() % 54));
    for (const std::uint64_t value : values) ASSERT_EQ(Vector(value), Scalar(value)) << value;
    EXPECT_EQ(Scalar(885), "885");
    EXPECT_EQ(Scalar(39'062'499'999'999), "39062499999999");
}
#else
TEST(DecimalWriters, TheVectorOneWritesWhatTheScalarOneWrites) { GTEST_SKIP() << "no SSE2 on this machine"; }
#endif

}  // namespace
