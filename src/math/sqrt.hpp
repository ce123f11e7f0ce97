// The square root the variates use, internal to the library: the processor's
// correctly rounded IEEE instruction, never a call into the maths library
// (which std::sqrt becomes at -O0, or where errno is kept).
#ifndef RNG_SRC_MATH_SQRT_HPP
#define RNG_SRC_MATH_SQRT_HPP

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#else
#include <cmath>
#endif

namespace rng::detail {

inline double sqrt_of(double x) noexcept {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
#elif defined(__aarch64__)
    return vget_lane_f64(vsqrt_f64(vdup_n_f64(x)), 0);
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__powerpc64__) || defined(__PPC64__))
    double y;
    __asm__("fsqrt %0,%1" : "=d"(y) : "d"(x));
    return y;
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__s390x__)
    double y;
    __asm__("sqdbr %0,%1" : "=f"(y) : "f"(x));
    return y;
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__riscv) && defined(__riscv_d)
    double y;
    __asm__("fsqrt.d %0,%1" : "=f"(y) : "f"(x));
    return y;
#else
    return std::sqrt(x);  // inlined with -fno-math-errno when optimising
#endif
}

}  // namespace rng::detail

#endif  // RNG_SRC_MATH_SQRT_HPP
