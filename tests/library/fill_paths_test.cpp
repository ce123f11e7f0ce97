// Every fill path this processor has, called directly (not through the path
// the process chose), with the stores it chooses by size and with streaming
// stores at every size: draws and states against rng_next_r draw by draw, for
// every length to a few hundred and long ones past the streaming threshold,
// at addresses off any vector boundary, for both multiplier classes, seeded,
// unseeded and restored to even states, in all four rounding modes.
// FillPathsCycle (label cycle) walks a whole cycle of each against the
// portable path.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bits.hpp"
#include "cycle_walk.hpp"
#include "fill/fill.hpp"

namespace {

using test::bits_of;

struct fill_path {
    const char* name;
    rng::detail::fill_function draws;
    rng::detail::fill_states_function states;
};

std::vector<fill_path> paths_here() {
    std::vector<fill_path> paths{
        {"portable", rng::detail::fill_portable, rng::detail::fill_states_portable}};
#ifdef RNG_HAVE_FILL_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        paths.push_back({"avx2", rng::detail::fill_avx2, rng::detail::fill_states_avx2});
        paths.push_back({"avx2 streaming", rng::detail::fill_streaming_avx2,
                         rng::detail::fill_states_streaming_avx2});
        if (__builtin_cpu_supports("avx512f")) {
            paths.push_back({"avx512", rng::detail::fill_avx512, rng::detail::fill_states_avx512});
            paths.push_back({"avx512 streaming", rng::detail::fill_streaming_avx512,
                             rng::detail::fill_states_streaming_avx512});
        }
    }
#endif
#ifdef RNG_HAVE_FILL_NEON
    paths.push_back({"neon", rng::detail::fill_neon, rng::detail::fill_states_neon});
#endif
    return paths;
}

struct rounding_mode {
    int mode;
    const char* name;
};

const rounding_mode rounding_modes[] = {
    {FE_TONEAREST, "to nearest"},
    {FE_UPWARD, "upward"},
    {FE_DOWNWARD, "downward"},
    {FE_TOWARDZERO, "toward zero"},
};

// Sets a rounding mode for its lifetime.
class rounding {
public:
    explicit rounding(int mode) : saved_(std::fegetround()) { EXPECT_EQ(std::fesetround(mode), 0); }
    rounding(const rounding&) = delete;
    rounding& operator=(const rounding&) = delete;
    ~rounding() { std::fesetround(saved_); }

private:
    int saved_;
};

// Generators to start from: seeded, unseeded (state 0 for ever), and restored
// to states a seed never gives (even, 2^31, all ones), in both classes.
std::vector<rng_generator> starts() {
    std::vector<rng_generator> g;
    for (const std::uint32_t a : {DEFAULT_MULTIPLIER, 663608939U}) {
        for (const std::uint32_t s : {1U, 2024U, 4294967295U}) {
            rng_generator x = RNG_GENERATOR_INIT;
            rng_set_multiplier_r(&x, a);
            rng_seed_r(&x, s);
            g.push_back(x);
        }
        rng_generator unseeded = RNG_GENERATOR_INIT;
        rng_set_multiplier_r(&unseeded, a);
        g.push_back(unseeded);
        for (const std::uint32_t state : {2U, 0x80000000U, 0xFFFFFFFFU}) {
            const std::uint32_t saved[3] = {a, 1U, state};
            rng_generator x = RNG_GENERATOR_INIT;
            rng_restore_r(&x, saved);
            g.push_back(x);
        }
    }
    return g;
}

// Every length to 300, lengths around the vector blocks, and long ones: 2 MiB
// and 16 MiB of doubles, where the AVX2 path prefetches ahead of its ordinary
// stores, near and far (src/fill/avx2.cpp), and past the size from which it
// streams.
std::vector<std::size_t> lengths() {
    std::vector<std::size_t> n;
    for (std::size_t k = 0; k <= 300; ++k) {
        n.push_back(k);
    }
    for (const std::size_t k : {std::size_t{1000}, std::size_t{4099}, std::size_t{16384},
                                std::size_t{65567}, (std::size_t{2} << 20U) / sizeof(double) + 37U,
                                (std::size_t{16} << 20U) / sizeof(double) + 37U,
                                rng::detail::streaming_bytes / sizeof(double) + 37U,
                                rng::detail::streaming_bytes / sizeof(std::uint32_t) + 37U}) {
        n.push_back(k);
    }
    return n;
}

constexpr std::size_t kGuardCount = 16;
constexpr double kGuard = -1.5;                    // never a draw
constexpr std::uint32_t kWordGuard = 0x5A5A5A5AU;  // a stray write shows unless it equals this

// Fills out[0..n) with path p from g and checks every draw, the final state and
// that nothing else moved, with a copy of g drawn one at a time here, in the
// rounding mode in force (the library's entry points set their own).
void expect_draws_equal_next(const fill_path& p, double* out, std::size_t n, rng_generator g,
                             const std::string& where) {
    const std::uint32_t final_state = p.draws(out, n, g.state_, g.multiplier_);
    std::size_t wrong = 0;
    std::size_t first_wrong = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (bits_of(out[i]) != bits_of(rng::detail::next(g))) {
            first_wrong = wrong++ == 0 ? i : first_wrong;
        }
    }
    EXPECT_EQ(wrong, 0U) << where << ", first wrong draw " << first_wrong;
    EXPECT_EQ(final_state, g.state_) << where;
}

TEST(FillPaths, DrawsEqualNextInEveryRoundingModeLengthAndAlignment) {
    for (const fill_path& p : paths_here()) {
        SCOPED_TRACE(p.name);
        const std::vector<rng_generator> from = starts();
        std::size_t k = 0;
        for (const rounding_mode& m : rounding_modes) {
            const rounding in_mode(m.mode);
            for (const std::size_t n : lengths()) {
                // Shifted by whole doubles: 0 to 7 of them puts out off 32 and 64
                // bytes (the buffer itself is at least 16-byte aligned).
                const std::size_t shift = n % 8U;
                const rng_generator g = from[k++ % from.size()];
                std::vector<double> buffer(n + shift + 2 * kGuardCount, kGuard);
                double* out = buffer.data() + kGuardCount + shift;
                expect_draws_equal_next(p, out, n, g,
                                        std::string(m.name) + ", n " + std::to_string(n) +
                                            ", state " + std::to_string(g.state_));
                for (std::size_t i = 0; i < kGuardCount + shift; ++i) {
                    ASSERT_EQ(bits_of(buffer[i]), bits_of(kGuard)) << "written before out, n " << n;
                }
                for (std::size_t i = kGuardCount + shift + n; i < buffer.size(); ++i) {
                    ASSERT_EQ(bits_of(buffer[i]), bits_of(kGuard))
                        << "written past out + n, n " << n;
                }
            }
        }
    }
}

TEST(FillPaths, UnseededDrawsArePositiveZeroInEveryRoundingMode) {
    for (const fill_path& p : paths_here()) {
        SCOPED_TRACE(p.name);
        for (const rounding_mode& m : rounding_modes) {
            const rounding in_mode(m.mode);
            for (const std::size_t n : {1U, 31U, 4096U, 4099U}) {
                std::vector<double> out(n, kGuard);
                rng_generator g = RNG_GENERATOR_INIT;
                EXPECT_EQ(p.draws(out.data(), n, g.state_, g.multiplier_), 0U);
                for (std::size_t i = 0; i < n; ++i) {
                    ASSERT_EQ(bits_of(out[i]), 0U) << m.name << ", n " << n << ", draw " << i;
                    ASSERT_EQ(bits_of(rng_next_r(&g)), 0U) << "rng_next_r, " << m.name;
                }
            }
        }
    }
}

// A double needs only 4-byte alignment on i686, where d below sits at 4 mod 8
// (at 8 elsewhere, the double's alignment there); such an address never
// reaches a vector boundary, streaming size or not.
TEST(FillPaths, DrawsIntoADoubleAfterAnInt32) {
    for (const fill_path& p : paths_here()) {
        SCOPED_TRACE(p.name);
        constexpr std::size_t n = (std::size_t{1} << 20U) + 5U;
        struct tagged {
            std::int32_t tag;
            double d[n];
        };
        const auto t = std::make_unique<tagged>();
        rng_generator g = RNG_GENERATOR_INIT;
        rng_seed_r(&g, 99U);
        expect_draws_equal_next(p, t->d, n, g,
                                "d at offset " + std::to_string(offsetof(tagged, d)));
    }
}

TEST(FillPaths, StatesEqualStepByStep) {
    for (const fill_path& p : paths_here()) {
        SCOPED_TRACE(p.name);
        const std::vector<rng_generator> from = starts();
        std::size_t k = 0;
        for (const std::size_t n : lengths()) {
            // Shifted by whole words: 0 to 15 of them puts out off 32 and 64 bytes.
            const std::size_t shift = n % 16U;
            rng_generator g = from[k++ % from.size()];
            std::vector<std::uint32_t> buffer(n + shift + 2 * kGuardCount, kWordGuard);
            std::uint32_t* out = buffer.data() + kGuardCount + shift;
            const std::uint32_t final_state = p.states(out, n, g.state_, g.multiplier_);
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < n; ++i) {
                rng_next_r(&g);
                wrong += out[i] != rng_get_state_r(&g) ? 1U : 0U;
            }
            EXPECT_EQ(wrong, 0U) << "n " << n;
            EXPECT_EQ(final_state, g.state_) << "n " << n;
            for (std::size_t i = 0; i < kGuardCount + shift; ++i) {
                ASSERT_EQ(buffer[i], kWordGuard) << "written before out, n " << n;
            }
            for (std::size_t i = kGuardCount + shift + n; i < buffer.size(); ++i) {
                ASSERT_EQ(buffer[i], kWordGuard) << "written past out + n, n " << n;
            }
        }
    }
}

// Each path's draws and states over the whole cycle from seed 1, for both
// multiplier classes, in blocks of a length that leaves every vector block
// partial at the end, against the portable path: the reference here, which
// FillPaths checks against the step length by length.
TEST(FillPathsCycle, EqualThePortablePathOnEveryStateOfTheCycle) {
    for (const fill_path& p : paths_here()) {
        if (p.draws == rng::detail::fill_portable) {
            continue;
        }
        for (const std::uint32_t a : {DEFAULT_MULTIPLIER, 2891336451U}) {
            SCOPED_TRACE(std::string(p.name) + ", multiplier " + std::to_string(a));
            const std::uint64_t wrong = test::count_over_cycle(
                a, [&p, a](const rng_generator& g, std::uint64_t begin, std::uint64_t end) {
                    constexpr std::size_t chunk = 65521;  // prime: ends off every block
                    std::uint64_t w = 0;
                    std::uint32_t x = g.state_;
                    std::uint32_t y = g.state_;
                    std::vector<double> draws(chunk);
                    std::vector<double> want(chunk);
                    std::vector<std::uint32_t> states(chunk);
                    std::vector<std::uint32_t> want_states(chunk);
                    for (std::uint64_t i = begin; i < end; i += chunk) {
                        const auto n = static_cast<std::size_t>(end - i < chunk ? end - i : chunk);
                        const std::uint32_t from = x;
                        x = p.draws(draws.data(), n, x, a);
                        y = p.states(states.data(), n, y, a);
                        const std::uint32_t want_x =
                            rng::detail::fill_portable(want.data(), n, from, a);
                        rng::detail::fill_states_portable(want_states.data(), n, from, a);
                        w += x == want_x && y == want_x ? 0U : 1U;
                        for (std::size_t j = 0; j < n; ++j) {
                            w += bits_of(draws[j]) == bits_of(want[j]) ? 0U : 1U;
                            w += states[j] == want_states[j] ? 0U : 1U;
                        }
                    }
                    return w;
                });
            EXPECT_EQ(wrong, 0U);
        }
    }
}

}  // namespace
