// The two ways the library's computations round, internal to the library.
// Each is a set of IEEE binary64 operations, each rounded once to nearest
// (ties to even), so one definition templated on it gives the same bits with
// either:
//
//   ieee      the operators, rounded as the environment in force says: the
//             default one, which entry() (entry.hpp) sets around the body.
//   nearest   where static_rounding() holds (x86 with AVX-512F, in 32 or 64
//             bits): the EVEX encodings with static rounding {rn-sae}, which
//             round to nearest whatever MXCSR's rounding control says, raise
//             no flag and take no trap. They cost what the plain instructions
//             cost, and a body computed by them needs no environment of its own
//             (no read of MXCSR, which waits for the floating-point
//             operations in flight) as long as no operand or result of any of
//             its operations is subnormal: flush to zero and denormals-are-zero
//             still apply to them.
//
// Operations that are exact (conversions of integers, scaling by powers of
// two, comparisons of numbers) are written as plain C++ under both: an exact
// result is the same in every rounding mode and raises no flag.
#ifndef RNG_SRC_ROUNDING_HPP
#define RNG_SRC_ROUNDING_HPP

#include <atomic>

#include "arithmetic.hpp"
#include "math/sqrt.hpp"

namespace rng::detail {

struct ieee {
    static double add(double a, double b) noexcept { return a + b; }
    static double sub(double a, double b) noexcept { return a - b; }
    // Held, so that no compiler fuses it with the addition that takes it.
    static double mul(double a, double b) noexcept { return held(a * b); }
    static double div(double a, double b) noexcept { return a / b; }
    static double sqrt(double a) noexcept { return sqrt_of(a); }
};

#if (defined(__GNUC__) || defined(__clang__)) && defined(__SSE2_MATH__)
#define RNG_STATIC_ROUNDING 1

// AT&T operand order: the second source first, the destination last. Not
// volatile: each is a pure function of its operands.
struct nearest {
    static double add(double a, double b) noexcept {
        double r;
        __asm__("vaddsd %{rn-sae%}, %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
        return r;
    }
    static double sub(double a, double b) noexcept {
        double r;
        __asm__("vsubsd %{rn-sae%}, %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
        return r;
    }
    static double mul(double a, double b) noexcept {
        double r;
        __asm__("vmulsd %{rn-sae%}, %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
        return r;
    }
    static double div(double a, double b) noexcept {
        double r;
        __asm__("vdivsd %{rn-sae%}, %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
        return r;
    }
    static double sqrt(double a) noexcept {
        double r;
        __asm__("vsqrtsd %{rn-sae%}, %1, %1, %0" : "=x"(r) : "x"(a));
        return r;
    }
};

// 1 where the processor has AVX-512F and the system keeps its state (and
// RNG_FILL does not name the portable path, which keeps the library off every
// processor-specific instruction), 0 where not, -1 until decided: the first
// call that finds -1 computes the other way, with ieee under the default
// environment, and decides (choose.cpp). Both ways give the same bits.
__attribute__((visibility("hidden"))) extern std::atomic<int> static_rounding_state;
void decide_static_rounding() noexcept;

// Whether nearest's operations can run here: one load and a test.
inline bool static_rounding() noexcept {
    return static_rounding_state.load(std::memory_order_relaxed) > 0;
}
// 1, 0 or -1 (undecided), in one load, for a caller that tests two of them.
inline int static_rounding_now() noexcept {
    return static_rounding_state.load(std::memory_order_relaxed);
}
// To be called on the other way: decides once.
inline void static_rounding_decided() noexcept {
    if (static_rounding_state.load(std::memory_order_relaxed) < 0) {
        decide_static_rounding();
    }
}
#else
#define RNG_STATIC_ROUNDING 0
#endif

}  // namespace rng::detail

#endif  // RNG_SRC_ROUNDING_HPP
