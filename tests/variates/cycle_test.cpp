// Exact properties of the variates over whole cycles (label cycle): the
// counts of rng_below, the order and symmetry of the normal and the
// exponential over every word of the grid, and the single calls' values
// equal to the fills'.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "bits.hpp"
#include "rng/rng.hpp"
#include "sequence.hpp"

namespace {

constexpr std::uint64_t cycle = std::uint64_t{1} << 30U;
constexpr std::uint32_t top_word = (1U << 30U) - 1U;

// One cycle of fill_below from a state whose word is accepted for every n
// (the top word): 2^30 - (2^30 mod n) results, floor(2^30 / n) of each, and
// the generator back at its start.
void expect_equal_counts(std::uint32_t n, std::uint32_t multiplier) {
    const std::uint32_t start = rng_test::state_of_word(top_word, multiplier);
    rng::generator g;
    g.restore({multiplier, start, start});
    const std::uint64_t results = cycle - cycle % n;
    const std::uint32_t each = static_cast<std::uint32_t>(cycle / n);
    std::vector<std::uint32_t> counts(n);
    std::vector<std::uint32_t> block(1U << 16U);
    for (std::uint64_t done = 0; done < results;) {
        const std::size_t k =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), results - done));
        g.fill_below(block.data(), k, n);
        for (std::size_t i = 0; i < k; ++i) {
            ++counts[block[i]];
        }
        done += k;
    }
    EXPECT_EQ(g.get_state(), start) << "the results did not take exactly one cycle";
    std::uint64_t wrong = 0;
    for (const std::uint32_t c : counts) {
        wrong += c != each ? 1U : 0U;
    }
    EXPECT_EQ(wrong, 0U) << "n " << n << ": each result should occur " << each << " times";
}

TEST(BelowCycle, EveryResultEquallyOftenN6) {
    expect_equal_counts(6U, DEFAULT_MULTIPLIER);
    expect_equal_counts(6U, 65539U);
}
TEST(BelowCycle, EveryResultEquallyOftenN10) { expect_equal_counts(10U, DEFAULT_MULTIPLIER); }
TEST(BelowCycle, EveryResultEquallyOftenN1000) { expect_equal_counts(1000U, 65539U); }
TEST(BelowCycle, EveryResultEquallyOftenN2To20Plus1) {
    expect_equal_counts((1U << 20U) + 1U, DEFAULT_MULTIPLIER);
}
TEST(BelowCycle, EveryResultEquallyOftenN2To30) {
    // No rejection: each result once. Four threads each fill a quarter of the
    // cycle into one shared bitmap; 2^30 distinct results set 2^30 bits.
    constexpr std::uint32_t n = 1U << 30U;
    constexpr std::uint64_t quarter = cycle / 4U;
    std::vector<std::atomic<std::uint64_t>> seen(n / 64U);
    std::vector<std::uint32_t> ends(4);
    std::vector<std::thread> threads;
    for (std::uint32_t p = 0; p < 4; ++p) {
        threads.emplace_back([&, p] {
            rng::generator g(1U);
            g.skip(static_cast<std::int64_t>(p * quarter));
            std::vector<std::uint32_t> block(1U << 16U);
            for (std::uint64_t done = 0; done < quarter; done += block.size()) {
                g.fill_below(block.data(), block.size(), n);
                for (const std::uint32_t r : block) {
                    seen[r >> 6U].fetch_or(std::uint64_t{1} << (r & 63U),
                                           std::memory_order_relaxed);
                }
            }
            ends[p] = g.get_state();
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    std::uint64_t set = 0;
    for (const std::atomic<std::uint64_t>& bits : seen) {
        set += static_cast<std::uint64_t>(__builtin_popcountll(bits.load()));
    }
    EXPECT_EQ(set, cycle);
    EXPECT_EQ(ends[3], 1U);  // the last quarter ends where the cycle began
}

// f(word) for words [lo, hi), by positioning a generator before each word.
template <class F>
void for_words(std::uint32_t lo, std::uint32_t hi, F f) {
    const std::uint32_t a = DEFAULT_MULTIPLIER;
    const std::uint32_t back = rng_test::inverse(a);
    rng_generator g = RNG_GENERATOR_INIT;
    for (std::uint32_t w = lo; w < hi; ++w) {
        const std::uint32_t before = rng_test::state_of_word(w, a) * back;
        const std::uint32_t saved[3] = {a, before, before};
        rng_restore_r(&g, saved);
        f(w, &g);
    }
}

// Runs body(lo, hi) over [0, count) in four threads, each part but the first
// starting one word early so that the order is checked across the joins;
// returns the failures.
template <class Body>
std::uint64_t in_threads(std::uint32_t count, Body body) {
    constexpr unsigned parts = 4;
    std::vector<std::uint64_t> failures(parts);
    std::vector<std::thread> threads;
    for (unsigned p = 0; p < parts; ++p) {
        threads.emplace_back([&, p] {
            const auto lo = static_cast<std::uint32_t>(std::uint64_t{count} * p / parts);
            const auto hi = static_cast<std::uint32_t>(std::uint64_t{count} * (p + 1) / parts);
            failures[p] = body(lo == 0U ? 0U : lo - 1U, hi);
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    std::uint64_t total = 0;
    for (const std::uint64_t f : failures) {
        total += f;
    }
    return total;
}

TEST(NormalCycle, OddAndIncreasingOverTheWholeGrid) {
    // z(w) = -z(2^30 - 1 - w) for every word, z increasing in w, so |z| is at
    // most z(2^30 - 1).
    const std::uint64_t failures = in_threads(1U << 29U, [](std::uint32_t lo, std::uint32_t hi) {
        std::uint64_t bad = 0;
        double previous = -1e300;
        double previous_mirror = 1e300;
        rng_generator m = RNG_GENERATOR_INIT;
        const std::uint32_t back = rng_test::inverse(DEFAULT_MULTIPLIER);
        for_words(lo, hi, [&](std::uint32_t w, rng_generator* g) {
            const double z = rng_normal_r(g);
            const std::uint32_t before =
                rng_test::state_of_word(top_word - w, DEFAULT_MULTIPLIER) * back;
            const std::uint32_t saved[3] = {DEFAULT_MULTIPLIER, before, before};
            rng_restore_r(&m, saved);
            const double mirror = rng_normal_r(&m);
            bad += (z == -mirror && z < 0.0 && z > previous && mirror < previous_mirror) ? 0U : 1U;
            previous = z;
            previous_mirror = mirror;
        });
        return bad;
    });
    EXPECT_EQ(failures, 0U);
}

TEST(ExponentialCycle, IncreasingOverTheWholeGrid) {
    // The exponential is -log(1 - U): this is also the order of the library's
    // log over every argument the variates give it.
    const std::uint64_t failures = in_threads(1U << 30U, [](std::uint32_t lo, std::uint32_t hi) {
        std::uint64_t bad = 0;
        double previous = 0.0;
        for_words(lo, hi, [&](std::uint32_t, rng_generator* g) {
            const double e = rng_exponential_r(g);
            bad += e > previous ? 0U : 1U;
            previous = e;
        });
        return bad;
    });
    EXPECT_EQ(failures, 0U);
}

// A variate's single call and its fill, on a generator.
struct single_and_fill {
    const char* name;
    std::function<double(rng_generator*)> call;
    std::function<void(rng_generator*, double*, std::size_t)> fill;
};

// The single calls compute by operations of their own (static rounding where
// the processor has it, else the default environment's), the fills by the
// fill path's kernels: over the whole cycle from seed 1, every word once, each
// call gives the fill's bits. The uniform's ranges: ordinary bounds, swapped
// ones, and a width of subnormal products (which the calls compute in the
// default environment).
TEST(SingleCallsCycle, EqualTheFillOnEveryWord) {
    const single_and_fill cases[] = {
        {"normal", rng_normal_r, rng_fill_normal_r},
        {"exponential", rng_exponential_r, rng_fill_exponential_r},
        {"uniform(-1, 1)", [](rng_generator* g) { return rng_uniform_r(g, -1.0, 1.0); },
         [](rng_generator* g, double* out, std::size_t n) {
             rng_fill_uniform_r(g, out, n, -1.0, 1.0);
         }},
        {"uniform(3e100, -2.5)", [](rng_generator* g) { return rng_uniform_r(g, 3e100, -2.5); },
         [](rng_generator* g, double* out, std::size_t n) {
             rng_fill_uniform_r(g, out, n, 3e100, -2.5);
         }},
        {"uniform(0, 2^-1050)", [](rng_generator* g) { return rng_uniform_r(g, 0.0, 0x1p-1050); },
         [](rng_generator* g, double* out, std::size_t n) {
             rng_fill_uniform_r(g, out, n, 0.0, 0x1p-1050);
         }},
    };
    for (const single_and_fill& c : cases) {
        std::vector<std::uint64_t> failures(4);
        std::vector<std::thread> threads;
        for (std::uint32_t p = 0; p < 4; ++p) {
            threads.emplace_back([&, p] {
                rng_generator g = RNG_GENERATOR_INIT;
                rng_seed_r(&g, 1U);
                rng_skip_r(&g, static_cast<std::int64_t>(p * (cycle / 4U)));
                std::vector<double> block(1U << 16U);
                for (std::uint64_t done = 0; done < cycle / 4U; done += block.size()) {
                    rng_generator twin = g;
                    c.fill(&twin, block.data(), block.size());
                    for (const double want : block) {
                        const double got = c.call(&g);
                        failures[p] += test::bits_of(got) == test::bits_of(want) ? 0U : 1U;
                    }
                }
            });
        }
        for (std::thread& t : threads) {
            t.join();
        }
        EXPECT_EQ(failures[0] + failures[1] + failures[2] + failures[3], 0U) << c.name;
    }
}

}  // namespace
