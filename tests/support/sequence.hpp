// A generator stand-in that yields chosen states, so that a test can assert
// both what a variate returns for given states and how many steps it took.
// The variates take their states from the generator's own step, so the
// stand-in positions a generator: its next state is the chosen one, and the
// ones after follow the multiplier (x, a x, a^2 x, ...). steps() then reads
// back how many steps the generator has taken since.
#ifndef RNG_TESTS_SUPPORT_SEQUENCE_HPP
#define RNG_TESTS_SUPPORT_SEQUENCE_HPP

#include <cstdint>

#include "rng/rng.hpp"

namespace rng_test {

// Inverse of an odd a modulo 2^32 by Newton's iteration x <- x (2 - a x),
// which doubles the correct low bits each time (a is its own inverse mod 8).
constexpr std::uint32_t inverse(std::uint32_t a) {
    std::uint32_t x = a;
    for (int i = 0; i < 5; ++i) {
        x *= 2U - a * x;
    }
    return x;
}

// The word of a state, as docs/variates.md defines it.
constexpr std::uint32_t word_of(std::uint32_t state) {
    return (state >> 2U) ^ ((state >> 1U) & 1U);
}

// The state with word w on the cycle of state 1 under a multiplier of class
// 5 (states 1 mod 4) or class 3 (states 1 or 3 mod 8).
constexpr std::uint32_t state_of_word(std::uint32_t w, std::uint32_t multiplier) {
    if (multiplier % 8U == 5U) {
        return (w << 2U) | 1U;
    }
    return ((w >> 1U) << 3U) | ((w & 1U) << 1U) | 1U;
}

class state_sequence {
public:
    // The generator's next state will be first; multiplier is used as given
    // (3 or 5 mod 8) and the stored seed is left at first.
    state_sequence(std::uint32_t multiplier, std::uint32_t first)
        : multiplier_(multiplier), first_(first) {
        const std::uint32_t saved[3] = {multiplier, first, before()};
        g.restore({saved[0], saved[1], saved[2]});
        rng_restore_r(&c, saved);
    }

    // Two generators in the same position: g for the C++ members (g.below(n),
    // ...), c for the C _r forms.
    rng::generator g;
    rng_generator c = RNG_GENERATOR_INIT;

    // State k of the sequence: 0 is first.
    std::uint32_t state(unsigned k) const {
        std::uint32_t x = first_;
        for (unsigned i = 0; i < k; ++i) {
            x *= multiplier_;
        }
        return x;
    }

    // Steps g (or c) has taken since construction, or -1 if it is not within
    // limit steps of the start.
    long steps(long limit = 1L << 20) const { return steps_to(g.get_state(), limit); }
    long c_steps(long limit = 1L << 20) const { return steps_to(rng_get_state_r(&c), limit); }

private:
    std::uint32_t before() const {
        return static_cast<std::uint32_t>(first_ * inverse(multiplier_));
    }

    long steps_to(std::uint32_t now, long limit) const {
        std::uint32_t x = before();
        for (long k = 0; k <= limit; ++k) {
            if (x == now) {
                return k;
            }
            x *= multiplier_;
        }
        return -1;
    }

    std::uint32_t multiplier_;
    std::uint32_t first_;
};

}  // namespace rng_test

#endif  // RNG_TESTS_SUPPORT_SEQUENCE_HPP
