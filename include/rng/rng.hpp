// rng: the C++ face of the generator. Everything of rng/rng.h (the process-wide
// rng_* functions, the rng_generator struct and its _r functions, the
// constants), plus rng::generator, a value type with the same rules whose
// next() is inline, its variates, and rng::shuffle.
#ifndef RNG_RNG_HPP
#define RNG_RNG_HPP

#if __cplusplus < 201703L
#error "rng/rng.hpp needs C++17 (rng/rng.h serves C and older C++)"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

#include "rng/rng.h"

static_assert(std::numeric_limits<double>::is_iec559,
              "rng needs IEEE 754 binary64 doubles for bit-exact draws");
static_assert(RNG_SCALE == 0x1.00000000009DAp-32,
              "RNG_SCALE must have bit pattern 0x3DF00000000009DA");

namespace rng {

namespace detail {

// One step of the recurrence: state * multiplier mod 2^32.
constexpr std::uint32_t step(std::uint32_t state, std::uint32_t multiplier) noexcept {
    return static_cast<std::uint32_t>(std::uint64_t{state} * multiplier);
}

// For the library's own sources: the draw of a state, and the step and the
// draw on a C generator, computed here and rounded once (rng_draw_of_state_
// in rng/rng.h holds the product against a caller's contraction).
inline double draw_of(std::uint32_t state) noexcept { return rng_draw_of_state_(state); }

// The 30 bits of a state that vary along a cycle (docs/variates.md): state >> 2,
// its lowest bit flipped when state bit 1 is set. Along the cycle of any odd
// state, with a multiplier of either class, it takes every value in [0, 2^30)
// once.
constexpr std::uint32_t word_of(std::uint32_t state) noexcept {
    return (state >> 2U) ^ ((state >> 1U) & 1U);
}

// A fixed bijection of [0, 2^30) (xor-shifts and odd multipliers modulo
// 2^30) after which every bit depends on the high bits of the word.
constexpr std::uint32_t mix_word(std::uint32_t w) noexcept {
    constexpr std::uint32_t mask = (1U << 30U) - 1U;
    w ^= w >> 15U;
    w = (w * 0x3FEB352DU) & mask;
    w ^= w >> 15U;
    w = (w * 0x046CA68BU) & mask;
    w ^= w >> 15U;
    return w;
}

inline double next(rng_generator& g) noexcept {
    g.state_ = step(g.state_, g.multiplier_);
    return draw_of(g.state_);
}

}  // namespace detail

// A generator of the caller's own, with the rules of the process-wide one. A
// copy continues the same sequence independently. Not synchronised: one thread
// at a time per object.
class generator {
public:
    // The program-start values: default multiplier, seed 0, state 0 (unseeded).
    constexpr generator() noexcept : g_{RNG_DEFAULT_MULTIPLIER, 0U, 0U} {}

    // Default multiplier, seeded with s as seed(s) does.
    explicit generator(std::uint32_t s) noexcept : generator() { seed(s); }

    // Seed and state become s, or s + 1 if s is even; the multiplier is kept.
    void seed(std::uint32_t s) noexcept { rng_seed_r(&g_, s); }

    // Advances one step and returns the new state times SCALE, in (0, 1) once
    // seeded, 0.0 before: rng_next_inline_r, computed inline or, under
    // settings that could change it (RNG_INLINE_DRAW 0), by the library.
    // Computed inline, it rounds in the caller's rounding mode (see
    // rng_next_inline_r); every other member gives round-to-nearest results
    // whatever the caller's floating-point environment.
    double next() noexcept { return rng_next_inline_r(&g_); }

    // Seeds again with the stored seed (1 before any seeding).
    void restart() noexcept { rng_restart_r(&g_); }

    // Uses a if a mod 8 is 3 or 5, else a - a mod 8 + 5; state and seed kept.
    void set_multiplier(std::uint32_t a) noexcept { rng_set_multiplier_r(&g_, a); }

    std::uint32_t get_state() const noexcept { return g_.state_; }
    std::uint32_t get_seed() const noexcept { return g_.seed_; }
    std::uint32_t get_multiplier() const noexcept { return g_.multiplier_; }

    // Writes the next n draws to out[0..n), as n calls of next() would.
    void fill(double* out, std::size_t n) noexcept { rng_fill_r(&g_, out, n); }

    // Writes the next n states to out[0..n), the states after each of n calls
    // of next(), and leaves the same final state.
    void fill_states(std::uint32_t* out, std::size_t n) noexcept { rng_fill_states_r(&g_, out, n); }

    // Moves the state as n draws would (back for n < 0), in O(log |n|).
    void skip(std::int64_t n) noexcept { rng_skip_r(&g_, n); }

    // {multiplier, seed, state}, for restore().
    std::array<std::uint32_t, 3> save() const noexcept {
        return {g_.multiplier_, g_.seed_, g_.state_};
    }

    // Multiplier through the class rule; seed and state exactly as given.
    void restore(const std::array<std::uint32_t, 3>& saved) noexcept {
        rng_restore_r(&g_, saved.data());
    }

    // Restores as restore() does and returns true when saved is a state the
    // interface can reach (rng_restore_checked_r: a multiplier 3 or 5 mod 8,
    // with an odd seed and an odd state or seed and state 0); otherwise
    // returns false and leaves the generator unchanged.
    [[nodiscard]] bool restore_checked(const std::array<std::uint32_t, 3>& saved) noexcept {
        return rng_restore_checked_r(&g_, saved.data()) == 0;
    }

    // The variates of rng/rng.h (docs/variates.md), on this generator.
    std::uint32_t below(std::uint32_t n) noexcept { return rng_below_r(&g_, n); }
    double uniform(double a, double b) noexcept { return rng_uniform_r(&g_, a, b); }
    double exponential() noexcept { return rng_exponential_r(&g_); }
    double normal() noexcept { return rng_normal_r(&g_); }
    void fill_below(std::uint32_t* out, std::size_t n, std::uint32_t bound) noexcept {
        rng_fill_below_r(&g_, out, n, bound);
    }
    void fill_uniform(double* out, std::size_t n, double a, double b) noexcept {
        rng_fill_uniform_r(&g_, out, n, a, b);
    }
    void fill_exponential(double* out, std::size_t n) noexcept {
        rng_fill_exponential_r(&g_, out, n);
    }
    void fill_normal(double* out, std::size_t n) noexcept { rng_fill_normal_r(&g_, out, n); }

    // The same fills on up to threads threads (0: as many as the process may
    // run on), the same bytes and final state for every thread count: the
    // parallel fills of rng/rng.h.
    void fill_parallel(double* out, std::size_t n, unsigned threads = 0U) noexcept {
        rng_fill_parallel_r(&g_, out, n, threads);
    }
    void fill_states_parallel(std::uint32_t* out, std::size_t n, unsigned threads = 0U) noexcept {
        rng_fill_states_parallel_r(&g_, out, n, threads);
    }
    void fill_uniform_parallel(double* out, std::size_t n, double a, double b,
                               unsigned threads = 0U) noexcept {
        rng_fill_uniform_parallel_r(&g_, out, n, a, b, threads);
    }
    void fill_exponential_parallel(double* out, std::size_t n, unsigned threads = 0U) noexcept {
        rng_fill_exponential_parallel_r(&g_, out, n, threads);
    }
    void fill_normal_parallel(double* out, std::size_t n, unsigned threads = 0U) noexcept {
        rng_fill_normal_parallel_r(&g_, out, n, threads);
    }

    // A std::uniform_random_bit_generator, for the standard distributions,
    // std::shuffle and Boost (their algorithms differ between libraries, so
    // their results are not portable; the variates above are). One call takes
    // one step and returns a fixed bijective mix of the state's 30 varying
    // bits, in [0, 2^30 - 1]. The raw state would not do: its bit k repeats
    // every 2^(k-1) steps, and libc++ builds results from the lowest bits of
    // each output, libstdc++ from the highest. After the mix every output bit
    // depends on the highest state bits and repeats only with the state.
    using result_type = std::uint32_t;
    static constexpr result_type min() noexcept { return 0U; }
    static constexpr result_type max() noexcept { return (1U << 30U) - 1U; }
    result_type operator()() noexcept {
        g_.state_ = detail::step(g_.state_, g_.multiplier_);
        return detail::mix_word(detail::word_of(g_.state_));
    }

    // Equal when multiplier, seed and state are all equal.
    friend bool operator==(const generator& x, const generator& y) noexcept {
        return x.g_.multiplier_ == y.g_.multiplier_ && x.g_.seed_ == y.g_.seed_ &&
               x.g_.state_ == y.g_.state_;
    }
    friend bool operator!=(const generator& x, const generator& y) noexcept { return !(x == y); }

private:
    rng_generator g_;
};

// Puts [first, last) in a random order as rng_shuffle does: for i = n - 1
// down to 1, swaps element i with element g.below(i + 1) (bound 2^32 - 1 for
// larger i). The same order as rng_shuffle_r of the same elements.
template <class RandomIt>
void shuffle(RandomIt first, RandomIt last,
             generator& g) noexcept(noexcept(std::iter_swap(first, last))) {
    using diff = typename std::iterator_traits<RandomIt>::difference_type;
    constexpr std::uint64_t widest = 0xFFFFFFFFU;
    for (diff i = last - first; i > 1; --i) {
        const auto n = static_cast<std::uint64_t>(i);
        const diff j =
            static_cast<diff>(g.below(static_cast<std::uint32_t>(n < widest ? n : widest)));
        if (j != i - 1) {
            std::iter_swap(first + j, first + (i - 1));
        }
    }
}

}  // namespace rng

#endif  // RNG_RNG_HPP
