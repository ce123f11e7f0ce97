// The vector kernels of the normal, the exponential and below, called
// directly, against the library's one-at-a-time variates (the portable
// functions of docs/variates.md), bit for bit, and for below the final state.
// KernelsCycle walks every word of a whole cycle with each multiplier class
// (label cycle); the others check chosen words (both ends, the edges of the
// central region, every entry of the logarithm's table), every length to past
// the group sizes, rejections at every place of a block, and buffers off any
// vector boundary, with nothing written outside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bits.hpp"
#include "cycle_walk.hpp"
#include "fill/fill.hpp"
#include "variates/variates.hpp"

namespace {

using test::bits_of;

using below_kernel = std::uint32_t (*)(std::uint32_t*, std::size_t, std::uint32_t, std::uint32_t,
                                       std::uint32_t, std::uint32_t) noexcept;

struct kernels {
    const char* name;
    rng::detail::variate_kernel normal;
    rng::detail::variate_kernel exponential;
    below_kernel below;  // nullptr where the path has none
};

std::vector<kernels> kernels_here() {
    std::vector<kernels> k;
#ifdef RNG_HAVE_FILL_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        k.push_back({"avx2", rng::detail::normal_avx2, rng::detail::exponential_avx2,
                     rng::detail::below_avx2});
    }
#endif
#ifdef RNG_HAVE_FILL_NEON
    k.push_back({"neon", rng::detail::normal_neon, rng::detail::exponential_neon, nullptr});
#endif
    return k;
}

// a^-1 mod 2^32 for odd a (Newton's iteration doubles the correct bits).
std::uint32_t inverse(std::uint32_t a) {
    std::uint32_t x = a;
    for (int k = 0; k < 5; ++k) {
        x *= 2U - a * x;
    }
    return x;
}

// The variates of state s through the public one-at-a-time calls: a generator
// one step before s.
struct reference {
    std::uint32_t a;
    std::uint32_t back;
    explicit reference(std::uint32_t multiplier) : a(multiplier), back(inverse(multiplier)) {}
    rng_generator before(std::uint32_t s) const {
        const std::uint32_t saved[3] = {a, 1U, s * back};
        rng_generator g = RNG_GENERATOR_INIT;
        rng_restore_r(&g, saved);
        return g;
    }
    double normal(std::uint32_t s) const {
        rng_generator g = before(s);
        return rng_normal_r(&g);
    }
    double exponential(std::uint32_t s) const {
        rng_generator g = before(s);
        return rng_exponential_r(&g);
    }
};

// States for chosen words: w and both its states (bit 1 clear and set).
std::vector<std::uint32_t> chosen_states() {
    std::vector<std::uint32_t> words;
    for (std::uint32_t w = 0; w < 2048U; ++w) {
        words.push_back(w);
        words.push_back((1U << 30U) - 1U - w);
    }
    // Around the edges of the central region, |U - 1/2| = 0.425.
    for (const double u : {0.075, 0.925}) {
        const auto centre = static_cast<std::uint32_t>(u * 1073741824.0);
        for (std::uint32_t d = 0; d < 64U; ++d) {
            words.push_back(centre - 32U + d);
        }
    }
    // Each table entry of the logarithm and its neighbours: arguments n with
    // mantissa near 1 + j / 128, at several exponents, as U and as 1 - U.
    for (std::uint32_t e = 1; e < 31U; e += 3U) {
        for (std::uint32_t j = 0; j <= 128U; ++j) {
            const std::uint64_t n = ((std::uint64_t{128} + j) << e) / 128U;
            for (std::uint64_t m = n > 2U ? n - 2U : 0U; m <= n + 2U && m < (1U << 31U); ++m) {
                const std::uint32_t odd = static_cast<std::uint32_t>(m) | 1U;
                words.push_back((odd - 1U) / 2U);           // U = odd * 2^-31
                words.push_back((0x7FFFFFFFU - odd) / 2U);  // 1 - U = odd * 2^-31
            }
        }
    }
    std::vector<std::uint32_t> states;
    for (const std::uint32_t w : words) {
        states.push_back(w << 2U | 1U);         // bit 1 clear: the word is state >> 2
        states.push_back((w ^ 1U) << 2U | 3U);  // bit 1 set: the word's low bit flipped
    }
    // States no seed gives: 0, even, and all ones.
    for (const std::uint32_t s : {0U, 2U, 0x80000000U, 0xFFFFFFFFU, 0x7FFFFFFEU}) {
        states.push_back(s);
    }
    return states;
}

TEST(Kernels, EqualTheVariatesOnChosenWords) {
    const std::vector<std::uint32_t> states = chosen_states();
    const reference ref(RNG_DEFAULT_MULTIPLIER);
    for (const kernels& k : kernels_here()) {
        SCOPED_TRACE(k.name);
        std::vector<double> normal(states.size());
        std::vector<double> exponential(states.size());
        k.normal(states.data(), normal.data(), states.size());
        k.exponential(states.data(), exponential.data(), states.size());
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const bool right = bits_of(normal[i]) == bits_of(ref.normal(states[i])) &&
                               bits_of(exponential[i]) == bits_of(ref.exponential(states[i]));
            if (!right && wrong++ < 5U) {
                ADD_FAILURE() << "state " << states[i];
            }
        }
        EXPECT_EQ(wrong, 0U);
    }
}

TEST(Kernels, EveryLengthAndAlignmentWritesOnlyItsBuffer) {
    constexpr std::size_t guard = 8;
    constexpr double kGuard = -1234.5;  // neither variate gives it
    const reference ref(2891336451U);
    rng_generator g = RNG_GENERATOR_INIT;
    rng_set_multiplier_r(&g, 2891336451U);
    rng_seed_r(&g, 99U);
    std::vector<std::uint32_t> states(1100);
    rng_fill_states_r(&g, states.data(), states.size());
    for (const kernels& k : kernels_here()) {
        for (const bool normal : {true, false}) {
            const rng::detail::variate_kernel kernel = normal ? k.normal : k.exponential;
            for (std::size_t n = 0; n <= 1030U; n += n < 300U ? 1U : 73U) {
                const std::size_t shift = n % 5U;  // off 16 and 32 bytes, states too
                SCOPED_TRACE(std::string(k.name) + (normal ? " normal" : " exponential") + ", n " +
                             std::to_string(n));
                std::vector<double> buffer(n + shift + 2 * guard, kGuard);
                double* out = buffer.data() + guard + shift;
                kernel(states.data() + shift, out, n);
                std::size_t wrong = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    const std::uint32_t s = states[shift + i];
                    const double expected = normal ? ref.normal(s) : ref.exponential(s);
                    wrong += bits_of(out[i]) != bits_of(expected) ? 1U : 0U;
                }
                EXPECT_EQ(wrong, 0U);
                for (std::size_t i = 0; i < guard + shift; ++i) {
                    ASSERT_EQ(bits_of(buffer[i]), bits_of(kGuard));
                }
                for (std::size_t i = guard + shift + n; i < buffer.size(); ++i) {
                    ASSERT_EQ(bits_of(buffer[i]), bits_of(kGuard));
                }
            }
        }
    }
}

rng_generator at_state(std::uint32_t a, std::uint32_t state) {
    const std::uint32_t saved[3] = {a, 1U, state};
    rng_generator g = RNG_GENERATOR_INIT;
    rng_restore_r(&g, saved);
    return g;
}

// The below kernel's n values of bound from *from into out against n calls
// of rng_below_r: the number of values that differ, plus one if the final
// state does.
std::size_t below_mismatches(below_kernel kernel, const rng_generator& from, std::uint32_t bound,
                             std::uint32_t* out, std::size_t n) {
    const rng::detail::below_bound b = rng::detail::below_bound_of(bound, from.state_);
    const std::uint32_t last =
        kernel(out, n, from.state_, from.multiplier_, static_cast<std::uint32_t>(b.n), b.threshold);
    rng_generator one = from;
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < n; ++i) {
        wrong += out[i] != rng_below_r(&one, bound) ? 1U : 0U;
    }
    return wrong + (last != one.state_ ? 1U : 0U);
}

// Bounds of every kind: 0 and 1 (nothing to draw), small ones that rarely
// reject, thresholds on both sides of the kernel's switch to compacting every
// vector (3 * 2^17 + 1 rejects one word in 4140, 2^19 + 1 one in 2), half the
// words rejected (2^29 + 1), powers of two and bounds above 2^30 (never).
constexpr std::uint32_t kBounds[] = {0U,          1U,          6U,          7U,         1000U,
                                     393217U,     524289U,     536870913U,  805306369U, 1073741823U,
                                     1073741824U, 1073741829U, 2147483649U, 4294967295U};

TEST(Kernels, BelowEqualsTheCallsForEveryBoundLengthAndState) {
    constexpr std::size_t guard = 8;
    constexpr std::uint32_t kGuard = 0xDEADBEEFU;  // a value only the last bound can give
    for (const kernels& k : kernels_here()) {
        if (k.below == nullptr) {
            continue;
        }
        for (const std::uint32_t a : {RNG_DEFAULT_MULTIPLIER, 2891336451U}) {
            // Odd states with bit 1 clear and set, an even state, the fixed point.
            for (const std::uint32_t state : {0x2545F491U, 0x9E3779BBU, 6U, 0x80000000U}) {
                const rng_generator from = at_state(a, state);
                for (const std::uint32_t bound : kBounds) {
                    for (std::size_t n = 0; n <= 2200U; n += n < 300U ? 1U : 97U) {
                        const std::size_t shift = n % 7U;  // off 32 bytes
                        SCOPED_TRACE(std::string(k.name) + ", multiplier " + std::to_string(a) +
                                     ", state " + std::to_string(state) + ", bound " +
                                     std::to_string(bound) + ", n " + std::to_string(n));
                        std::vector<std::uint32_t> buffer(n + shift + 2 * guard, kGuard);
                        std::uint32_t* out = buffer.data() + guard + shift;
                        EXPECT_EQ(below_mismatches(k.below, from, bound, out, n), 0U);
                        for (std::size_t i = 0; i < guard + shift; ++i) {
                            ASSERT_EQ(buffer[i], kGuard);
                        }
                        for (std::size_t i = guard + shift + n; i < buffer.size(); ++i) {
                            ASSERT_EQ(buffer[i], kGuard);
                        }
                    }
                }
            }
        }
    }
}

// State 1 has word 0, which every threshold but 0 rejects: placed at step p
// of the fill, the one rejection of a bound that rarely rejects falls at every
// place of a block, and at the end of fills that stop just before it, on it
// and just after it.
TEST(Kernels, BelowRejectsAtEveryPlace) {
    for (const kernels& k : kernels_here()) {
        if (k.below == nullptr) {
            continue;
        }
        for (const std::uint32_t a : {RNG_DEFAULT_MULTIPLIER, 2891336451U}) {
            const std::uint32_t back = inverse(a);
            std::uint32_t state = 1U;  // 1 * a^-p
            std::vector<std::uint32_t> out(1200);
            for (std::size_t p = 1; p <= 600U; ++p) {
                state *= back;
                const rng_generator from = at_state(a, state);
                for (const std::size_t n :
                     {p - 1U, p, p + 1U, std::size_t{256}, std::size_t{1100}}) {
                    EXPECT_EQ(below_mismatches(k.below, from, 6U, out.data(), n), 0U)
                        << k.name << ", multiplier " << a << ", p " << p << ", n " << n;
                }
            }
        }
    }
}

// Fills past the streaming threshold go through a buffer and streaming
// stores: the same values and final state as the calls one by one, into a
// buffer off any vector boundary.
TEST(Kernels, StreamedFillsEqualTheCalls) {
    rng_generator from = RNG_GENERATOR_INIT;
    rng_seed_r(&from, 7U);
    {
        const std::size_t n = rng::detail::streaming_bytes / sizeof(double) + 1001U;
        std::vector<double> buffer(n + 1);
        rng_generator g = from;
        rng_fill_uniform_r(&g, buffer.data() + 1, n, -2.0, 7.0);
        rng_generator one = from;
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < n; ++i) {
            wrong += bits_of(buffer[i + 1]) != bits_of(rng_uniform_r(&one, -2.0, 7.0)) ? 1U : 0U;
        }
        EXPECT_EQ(wrong, 0U);
        EXPECT_EQ(g.state_, one.state_);
    }
    // Rejections none, rare, a few thousand (each moving the values off the
    // streamed lines) and a third of the states.
    for (const std::uint32_t bound : {2147483649U, 1000U, 393217U, 1000000007U}) {
        const std::size_t n = rng::detail::streaming_bytes / sizeof(std::uint32_t) + 1001U;
        std::vector<std::uint32_t> buffer(n + 3);
        rng_generator g = from;
        rng_fill_below_r(&g, buffer.data() + 3, n, bound);
        rng_generator one = from;
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < n; ++i) {
            wrong += buffer[i + 3] != rng_below_r(&one, bound) ? 1U : 0U;
        }
        EXPECT_EQ(wrong, 0U) << "bound " << bound;
        EXPECT_EQ(g.state_, one.state_) << "bound " << bound;
    }
}

// The whole cycle of seed 1 with a multiplier of each class: every word once,
// with both of the states that give it across the two classes. Split over
// threads by skip; each compares its part with the one-at-a-time variates.
TEST(KernelsCycle, EqualTheVariatesOnEveryWordOfTheCycle) {
    for (const kernels& k : kernels_here()) {
        for (const std::uint32_t a : {RNG_DEFAULT_MULTIPLIER, 2891336451U}) {
            SCOPED_TRACE(std::string(k.name) + ", multiplier " + std::to_string(a));
            const std::uint64_t wrong = test::count_over_cycle(
                a, [&k](rng_generator g, std::uint64_t begin, std::uint64_t end) {
                    constexpr std::size_t chunk = 4096;
                    std::uint64_t w = 0;
                    rng_generator one = g;
                    std::vector<std::uint32_t> states(chunk);
                    std::vector<double> normal(chunk);
                    std::vector<double> exponential(chunk);
                    for (std::uint64_t i = begin; i < end; i += chunk) {
                        const auto n = static_cast<std::size_t>(end - i < chunk ? end - i : chunk);
                        rng_fill_states_r(&g, states.data(), n);
                        k.normal(states.data(), normal.data(), n);
                        k.exponential(states.data(), exponential.data(), n);
                        for (std::size_t j = 0; j < n; ++j) {
                            rng_generator e = one;
                            const double z = rng_normal_r(&one);
                            const double x = rng_exponential_r(&e);
                            w += (bits_of(normal[j]) != bits_of(z) ? 1U : 0U) +
                                 (bits_of(exponential[j]) != bits_of(x) ? 1U : 0U);
                        }
                    }
                    return w;
                });
            EXPECT_EQ(wrong, 0U);
        }
    }
}

// The below kernel from every state of the whole cycle of seed 1, with each
// multiplier class and bounds that reject 4 words of the cycle, 824 and half
// of them: the states cut into pieces, each piece's accepted values (the
// library's portable below_of on its states) against the kernel's fill of as
// many values from the piece's first state, with its final state.
TEST(KernelsCycle, BelowEqualsThePortableOnEveryStateOfTheCycle) {
    for (const kernels& k : kernels_here()) {
        if (k.below == nullptr) {
            continue;
        }
        for (const std::uint32_t a : {RNG_DEFAULT_MULTIPLIER, 2891336451U}) {
            for (const std::uint32_t bound : {6U, 1000U, 536870913U}) {
                SCOPED_TRACE(std::string(k.name) + ", multiplier " + std::to_string(a) +
                             ", bound " + std::to_string(bound));
                const std::uint64_t wrong = test::count_over_cycle(
                    a, [&k, a, bound](rng_generator g, std::uint64_t begin, std::uint64_t end) {
                        constexpr std::size_t piece = 4099;
                        std::uint64_t w = 0;
                        const rng::detail::below_bound b =
                            rng::detail::below_bound_of(bound, g.state_);
                        std::vector<std::uint32_t> states(piece);
                        std::vector<std::uint32_t> expected(piece);
                        std::vector<std::uint32_t> out(piece);
                        for (std::uint64_t i = begin; i < end; i += piece) {
                            const auto n =
                                static_cast<std::size_t>(end - i < piece ? end - i : piece);
                            const std::uint32_t first = g.state_;
                            rng_fill_states_r(&g, states.data(), n);
                            std::size_t count = 0;
                            std::uint32_t last = first;
                            // cppcheck-suppress knownConditionTrueFalse ; n >= 1 here
                            for (std::size_t j = 0; j < n; ++j) {
                                std::uint32_t r = 0;
                                if (rng::detail::below_of(rng::detail::word_of(states[j]), b.n,
                                                          b.threshold, &r)) {
                                    expected[count++] = r;
                                    last = states[j];
                                }
                            }
                            const std::uint32_t final_state =
                                k.below(out.data(), count, first, a, bound, b.threshold);
                            for (std::size_t j = 0; j < count; ++j) {
                                w += out[j] != expected[j] ? 1U : 0U;
                            }
                            w += final_state != last ? 1U : 0U;
                        }
                        return w;
                    });
                EXPECT_EQ(wrong, 0U);
            }
        }
    }
}

}  // namespace
