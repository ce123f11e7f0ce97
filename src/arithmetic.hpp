// The arithmetic the library's sources must have, whoever compiles them. The
// library computes every draw and variate a caller gets, so these sources hold
// their own exactness: every library source includes this header first, and
// no build flag, build system or compiler mode can change a bit of them.
//
// - Refused at compile time, naming the setting: excess precision (x87) and
//   every flag the compiler reports that lets it rewrite floating-point
//   expressions (-ffast-math, -Ofast, -ffinite-math-only, and as GCC reports
//   them -fassociative-math, -freciprocal-math, -fno-signed-zeros).
// - Contraction into fused multiply-adds, which GCC does by default in its GNU
//   modes and clang under -ffp-contract=fast, is switched off from here to the
//   end of the file: by the pragma below for GCC (for every function after it)
//   and clang's; clang's back end fuses under -ffp-contract=fast whatever the
//   pragmas say, so every product that feeds an addition or subtraction goes
//   through held() (or a fence's held() in loops meant to vectorise), which
//   clang cannot see through.
#ifndef RNG_SRC_ARITHMETIC_HPP
#define RNG_SRC_ARITHMETIC_HPP

#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "rng/rng.h"

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error \
    "lehmer_rng must be built without excess precision (FLT_EVAL_METHOD == 0): x87 arithmetic rounds some draws twice; on 32-bit x86 build the library with -msse2 -mfpmath=sse (its callers may keep x87)"
#endif
#if defined(__FAST_MATH__)
#error \
    "lehmer_rng must not be built with -ffast-math or -Ofast: they let the compiler change the draws (its callers may use them)"
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__ != 0
#error \
    "lehmer_rng must not be built with -ffinite-math-only: it drops the checks for infinite and NaN arguments (its callers may use it)"
#endif
#if defined(__ASSOCIATIVE_MATH__)
#error \
    "lehmer_rng must not be built with -fassociative-math (nor -funsafe-math-optimizations): it lets the compiler regroup sums and change the variates (its callers may use it)"
#endif
#if defined(__RECIPROCAL_MATH__)
#error \
    "lehmer_rng must not be built with -freciprocal-math: it turns divisions into multiplies by a rounded reciprocal (its callers may use it)"
#endif
#if defined(__NO_SIGNED_ZEROS__)
#error \
    "lehmer_rng must not be built with -fno-signed-zeros: it lets the compiler change the sign of a zero result (its callers may use it)"
#endif

namespace rng::detail {

// x as computed and rounded: an addition that takes it is never fused with
// the multiply that gave it. Free in scalar code (the value stays in its
// register); an empty asm in a loop stops clang's vectoriser, hence fence.
inline double held(double x) noexcept {
#if defined(__clang__) && defined(RNG_HOLD_)
    RNG_HOLD_(x);
#endif
    return x;
}

// held() for loops meant to vectorise: the value's bits pass through an
// exclusive or with a zero that the compiler cannot know (one empty asm,
// outside the loop), one cheap vector operation per value. Nothing for GCC,
// whose pragma holds in vector code too.
class fence {
public:
    fence() noexcept {
#if defined(__clang__)
        __asm__("" : "+r"(zero_));
#endif
    }
    double held(double x) const noexcept {
#if defined(__clang__)
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        bits ^= zero_;
        std::memcpy(&x, &bits, sizeof x);
#endif
        return x;
    }

private:
    std::uint64_t zero_ = 0;
};

// The draw of a state, state * SCALE rounded to nearest (ties to even), by
// exact floating-point operations and integer ones: the same bits as the
// rounded multiply of rng_draw_of_state_ in the default environment, in every
// environment and raising no floating-point flag. With SCALE = (2^52 + 2522)
// * 2^-84 and a nonzero state x = 2^k (1 + f 2^-52), the exact product is
// X = x 2^-32 (exact as a double, f its 52 fraction bits) plus 2522 + 1261 f
// 2^-51 of X's units in the last place (below 2^13 of them, 1261 f below
// 2^63). The bit patterns add: a carry out of the fraction steps the
// exponent, as the rounded value does. Rounding 1261 f 2^-51: f is a multiple
// of 2^21 (k < 32), so a remainder is a multiple of 2^21 and at least 2^21 from
// a half where it is not one; adding f 2^-30 - 2^21 (in [-2^21, 2^21)) moves
// no other case across a whole number and takes the two ties, f = 2^50 (630.5)
// down and f = 3 2^50 (1891.5) up, to even.
inline double nearest_draw(std::uint32_t state) noexcept {
    const double x = static_cast<double>(static_cast<std::int64_t>(state)) * 0x1p-32;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const std::uint64_t f = bits & ((std::uint64_t{1} << 52U) - 1U);
    constexpr std::uint64_t offset =
        (std::uint64_t{2522} << 51U) + (std::uint64_t{1} << 50U) - (std::uint64_t{1} << 21U);
    bits += (f * 1261U + (f >> 30U) + offset) >> 51U;
    bits = state == 0U ? 0U : bits;
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace rng::detail

#endif  // RNG_SRC_ARITHMETIC_HPP
