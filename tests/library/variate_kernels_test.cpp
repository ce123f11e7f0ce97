// The vector kernels of the normal and the exponential, called directly,
// against the library's one-at-a-time variates (the portable functions of
// docs/variates.md), bit for bit. KernelsCycle walks every word of a whole
// cycle with each multiplier class (label cycle); the others check chosen
// words (both ends, the edges of the central region, every entry of the
// logarithm's table), every length to past the group sizes, and buffers off
// any vector boundary, with nothing written outside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bits.hpp"
#include "fill/fill.hpp"

namespace {

using test::bits_of;

struct kernels {
    const char* name;
    rng::detail::variate_kernel normal;
    rng::detail::variate_kernel exponential;
};

std::vector<kernels> kernels_here() {
    std::vector<kernels> k;
#ifdef RNG_HAVE_FILL_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        k.push_back({"avx2", rng::detail::normal_avx2, rng::detail::exponential_avx2});
    }
#endif
#ifdef RNG_HAVE_FILL_NEON
    k.push_back({"neon", rng::detail::normal_neon, rng::detail::exponential_neon});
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

// The whole cycle of seed 1 with a multiplier of each class: every word once,
// with both of the states that give it across the two classes. Split over
// threads by skip; each compares its part with the one-at-a-time variates.
TEST(KernelsCycle, EqualTheVariatesOnEveryWordOfTheCycle) {
    constexpr std::uint64_t cycle = std::uint64_t{1} << 30U;
    unsigned threads = std::thread::hardware_concurrency();
    threads = threads == 0U ? 2U : (threads > 16U ? 16U : threads);
    for (const kernels& k : kernels_here()) {
        for (const std::uint32_t a : {RNG_DEFAULT_MULTIPLIER, 2891336451U}) {
            SCOPED_TRACE(std::string(k.name) + ", multiplier " + std::to_string(a));
            std::vector<std::uint64_t> wrong(threads, 0U);
            std::vector<std::thread> workers;
            for (unsigned t = 0; t < threads; ++t) {
                workers.emplace_back([&, t] {
                    constexpr std::size_t chunk = 4096;
                    const std::uint64_t begin = cycle * t / threads;
                    const std::uint64_t end = cycle * (t + 1U) / threads;
                    rng_generator g = RNG_GENERATOR_INIT;
                    rng_set_multiplier_r(&g, a);
                    rng_seed_r(&g, 1U);
                    rng_skip_r(&g, static_cast<std::int64_t>(begin));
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
                            wrong[t] += (bits_of(normal[j]) != bits_of(z) ? 1U : 0U) +
                                        (bits_of(exponential[j]) != bits_of(x) ? 1U : 0U);
                        }
                    }
                });
            }
            for (std::thread& w : workers) {
                w.join();
            }
            std::uint64_t total = 0;
            for (const std::uint64_t w : wrong) {
                total += w;
            }
            EXPECT_EQ(total, 0U);
        }
    }
}

}  // namespace
