// The variates as functions of one generator state, internal to the library
// (docs/variates.md defines them). The single calls and the fills
// both use these, so they agree bit for bit.
#ifndef RNG_SRC_VARIATES_VARIATES_HPP
#define RNG_SRC_VARIATES_VARIATES_HPP

#include <cstddef>
#include <cstdint>

#include "arithmetic.hpp"
#include "fill/fill.hpp"
#include "rng/rng.hpp"
#include "rounding.hpp"

namespace rng::detail {

// Fills out[0..n) with the next n states from x (on the states fill's path)
// and returns the last one, x for n == 0.
inline std::uint32_t states(std::uint32_t* out, std::size_t n, std::uint32_t x,
                            std::uint32_t a) noexcept {
    return n == 0U ? x : fill_states(out, n, x, a);
}

// The fills' kernels come in two builds of one source: plain, and with AVX2
// where the fill path carries the AVX2 kernels, as the avx2 and avx512 paths
// do (RNG_FILL=portable turns it off). Both do the same IEEE operations, so
// they give the same bits.
#if defined(__GNUC__) || defined(__clang__)
#define RNG_ALWAYS_INLINE __attribute__((always_inline))
#else
#define RNG_ALWAYS_INLINE
#endif
#ifdef RNG_HAVE_FILL_AVX2
#define RNG_TARGET_AVX2 __attribute__((target("avx2")))
inline bool kernels_avx2() noexcept { return normal_kernel() == normal_avx2; }
#endif

// Calls f(i, state) for the next n states from x (i = 0..n-1) and returns the
// last state (x for n == 0). The states come from 32 independent lanes, each
// moved on by a^32, so that the multiplies vectorise and no state goes
// through memory; kernels inline it (with f) into their plain and AVX2 builds.
template <class F>
RNG_ALWAYS_INLINE inline std::uint32_t each_state(std::uint32_t x, std::uint32_t a, std::size_t n,
                                                  F f) noexcept {
    constexpr std::size_t lanes = 32;
    std::size_t i = 0;
    if (n >= lanes) {
        std::uint32_t lane[lanes];
        std::uint32_t a_lanes = 1U;  // a^(j + 1), then a^32
        for (std::uint32_t& s : lane) {
            a_lanes = step(a_lanes, a);
            s = step(x, a_lanes);
        }
        for (; i + lanes <= n; i += lanes) {
            for (std::size_t j = 0; j < lanes; ++j) {
                f(i + j, lane[j]);
            }
            x = lane[lanes - 1U];
            for (std::uint32_t& s : lane) {
                s *= a_lanes;
            }
        }
    }
    for (; i < n; ++i) {
        x = step(x, a);
        f(i, x);
    }
    return x;
}

// Block of states the fills work on at a time (on the stack).
constexpr std::size_t block = 2048;

// Writes out[i] = f(word of state i) for the next n states of *g, a block of
// states at a time, and leaves *g at the last of them: the fill of a variate
// that is a function of one word.
template <class T, class F>
inline void fill_words(rng_generator* g, T* out, std::size_t n, F f) noexcept {
    std::uint32_t buffer[block];
    std::uint32_t x = g->state_;
    for (std::size_t done = 0; done < n;) {
        const std::size_t count = n - done < block ? n - done : block;
        x = states(buffer, count, x, g->multiplier_);
        // cppcheck-suppress knownConditionTrueFalse ; count >= 1 here
        for (std::size_t i = 0; i < count; ++i) {
            out[done + i] = f(word_of(buffer[i]));
        }
        done += count;
    }
    g->state_ = x;
}

// rng_below: one draw of Lemire's method on a word. Returns true and sets
// *result when the word is accepted; threshold is 2^30 mod n (0 when nothing
// is ever rejected).
inline bool below_of(std::uint32_t word, std::uint64_t n, std::uint32_t threshold,
                     std::uint32_t* result) noexcept {
    const std::uint64_t m = std::uint64_t{word} * n;
    *result = static_cast<std::uint32_t>(m >> 30U);
    return static_cast<std::uint32_t>(m & 0x3FFFFFFFU) >= threshold;
}

// The n that rng_below uses for a bound (0 counts as 1) and its threshold:
// 2^30 mod n for n <= 2^30, and 0 above (no rejection); 0 as well for an even
// state, on whose short cycle a rejection could repeat for ever.
struct below_bound {
    std::uint64_t n;
    std::uint32_t threshold;
};
constexpr below_bound below_bound_of(std::uint32_t bound, std::uint32_t state) noexcept {
    const std::uint64_t n = bound == 0U ? 1U : bound;
    constexpr std::uint64_t two30 = std::uint64_t{1} << 30U;
    const bool rejects = n <= two30 && (state & 1U) != 0U;
    return {n, rejects ? static_cast<std::uint32_t>(two30 % n) : 0U};
}

// rng_uniform's parameters, worked out once per call or fill.
struct uniform_range {
    double lo;        // a, or -a when a > b (the result is then negated)
    double width;     // b - a (or its half, when halved)
    double hi;        // b (or -b)
    double hi_below;  // the largest double below hi
    bool halved;      // b - a overflows: work on halves
    bool negate;      // a > b
    bool equal;       // a == b: the result is a
    bool invalid;     // a or b is not finite: the result is NaN
};
uniform_range uniform_range_of(double a, double b) noexcept;

// The value of a word for a range of finite, unequal bounds, by Ops'
// operations (rounding.hpp).
template <class Ops>
inline double uniform_in(std::uint32_t word, const uniform_range& p) noexcept {
    // U = (word + 1/2) * 2^-30, exact.
    const double u = static_cast<double>(static_cast<std::int32_t>(2U * word + 1U)) * 0x1p-31;
    const double product = Ops::mul(p.width, u);
    double x =
        p.halved ? Ops::mul(2.0, Ops::add(Ops::mul(0.5, p.lo), product)) : Ops::add(p.lo, product);
    if (x >= p.hi) {
        x = p.hi_below;
    }
    return p.negate ? -x : x;
}

double exponential_of(std::uint32_t word) noexcept;
double normal_of(std::uint32_t word) noexcept;

}  // namespace rng::detail

#endif  // RNG_SRC_VARIATES_VARIATES_HPP
