// SPDX-License-Identifier: MIT
// Which instruction sets this build can use for the kernels, and whether the processor
// it runs on has them: the only place that names them. Internal to the conversion library.
#pragma once

// SSE2: amd64's baseline vector instructions, which every amd64 processor has.
#if defined(__SSE2__) && defined(__x86_64__)
#define BASE50_SSE2 1
#endif

// AVX2 with BMI2, built into functions of their own (BASE50_AVX2_TARGET) whatever the build's
// target, and run only when the processor has them: most amd64 processors of the last decade.
#if defined(__x86_64__) && defined(__GNUC__)
#define BASE50_AVX2 1
#define BASE50_AVX2_TARGET __attribute__((target("avx2,bmi,bmi2,popcnt")))
#endif

// NEON (Advanced SIMD): arm64's baseline vector instructions, which every arm64 processor has.
#if defined(__aarch64__) && defined(__ARM_NEON)
#define BASE50_NEON 1
#endif

// AVX-512 with its byte instructions, built into functions of their own (BASE50_AVX512_TARGET)
// whatever the build's target, and run only when the processor has them all.
#if defined(__x86_64__) && defined(__GNUC__)
#define BASE50_AVX512 1
#define BASE50_AVX512_TARGET \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))
#endif

namespace base50_internal::detail {

#if defined(BASE50_AVX2)
// True when the processor has every set BASE50_AVX2_TARGET names.
inline bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}
#endif

#if defined(BASE50_AVX512)
// True when the processor has every set BASE50_AVX512_TARGET names.
inline bool ProcessorHasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}
#endif

}  // namespace base50_internal::detail
