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
// integer operations alone: the same bits as the rounded multiply of
// rng_draw_of_state_ in the default environment, in every environment and
// raising no floating-point flag, at about the cost of the multiply. With
// SCALE = (2^52 + 2522) * 2^-84 and k the top bit of a nonzero state, the
// exact product is state * 2^52 + state * 2522 (the second below 2^44) times
// 2^-84, whose top bit is k + 52 (no carry: state * 2522 < 2^(52 - k + k));
// its 53 bits from there are m below, the k bits under them rem.
inline double nearest_draw(std::uint32_t state) noexcept {
    if (state == 0U) {
        return 0.0;
    }
#if defined(__GNUC__) || defined(__clang__)
    const auto k = static_cast<unsigned>(31 - __builtin_clz(state));
#else
    unsigned k = 31U;
    while ((state >> k) == 0U) {
        --k;
    }
#endif
    const std::uint64_t low = std::uint64_t{state} * 2522U;
    std::uint64_t m = (std::uint64_t{state} << (52U - k)) + (low >> k);
    const std::uint64_t rem = low & ((std::uint64_t{1} << k) - 1U);
    // Round to nearest, ties to even, without a branch: 1 when 2 rem > 2^k,
    // or 2 rem == 2^k and m is odd.
    m += ((rem << 1U) + (std::uint64_t{1} << k) - 1U + (m & 1U)) >> (k + 1U);
    // m * 2^(k - 84), m in [2^52, 2^53]: a carry out of m steps the exponent.
    const std::uint64_t bits = (std::uint64_t{k + 1023U - 32U - 1U} << 52U) + m;
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace rng::detail

#endif  // RNG_SRC_ARITHMETIC_HPP
