// The parallel fills against the serial fills: the same bytes and the same
// final generator for every thread count and size, from every start state.
// The split itself is also checked with one element per block, so that 64
// and more threads really run on small buffers. Run under ThreadSanitizer in
// CI (label threads).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fill/fill.hpp"
#include "parallel/parallel.hpp"
#include "rng/rng.hpp"

namespace {

constexpr unsigned kThreadCounts[] = {0U, 1U, 2U, 3U, 8U, 64U};

// One kind of fill, serial and parallel, on 64-bit elements (draws and
// variates) or on states (32-bit words kept in the low half).
struct kind {
    const char* name;
    std::function<void(rng_generator*, double*, std::size_t)> serial;
    std::function<void(rng_generator*, double*, std::size_t, unsigned)> parallel;
};

std::vector<kind> kinds() {
    return {
        {"fill", rng_fill_r, rng_fill_parallel_r},
        {"uniform",
         [](rng_generator* g, double* o, std::size_t n) { rng_fill_uniform_r(g, o, n, -3.0, 5.5); },
         [](rng_generator* g, double* o, std::size_t n, unsigned t) {
             rng_fill_uniform_parallel_r(g, o, n, -3.0, 5.5, t);
         }},
        {"uniform-reversed",
         [](rng_generator* g, double* o, std::size_t n) {
             rng_fill_uniform_r(g, o, n, 2.0, -1e300);
         },
         [](rng_generator* g, double* o, std::size_t n, unsigned t) {
             rng_fill_uniform_parallel_r(g, o, n, 2.0, -1e300, t);
         }},
        {"uniform-nan",
         [](rng_generator* g, double* o, std::size_t n) { rng_fill_uniform_r(g, o, n, NAN, 1.0); },
         [](rng_generator* g, double* o, std::size_t n, unsigned t) {
             rng_fill_uniform_parallel_r(g, o, n, NAN, 1.0, t);
         }},
        {"exponential", rng_fill_exponential_r, rng_fill_exponential_parallel_r},
        {"normal", rng_fill_normal_r, rng_fill_normal_parallel_r},
    };
}

// Compares bit patterns, so that NaNs compare too.
bool same_bytes(const std::vector<double>& x, const std::vector<double>& y) {
    // memcmp may not be given the null data() of an empty vector.
    return x.size() == y.size() &&
           (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
}

bool same_generator(const rng_generator& x, const rng_generator& y) {
    return x.multiplier_ == y.multiplier_ && x.seed_ == y.seed_ && x.state_ == y.state_;
}

// Seeded with either multiplier class, unseeded, and an even restored state.
std::vector<rng_generator> starts() {
    std::vector<rng_generator> g(4);
    rng_init_r(&g[0]);
    rng_seed_r(&g[0], 12345U);
    rng_init_r(&g[1]);
    rng_set_multiplier_r(&g[1], 2891336451U);
    rng_seed_r(&g[1], 77U);
    rng_init_r(&g[2]);
    const std::uint32_t even[3] = {RNG_DEFAULT_MULTIPLIER, 1U, 0x2468ACE0U};
    rng_restore_r(&g[3], even);
    return g;
}

// Sizes from none to past the streaming threshold of the draws, with odd
// tails; the larger ones are split into blocks on several threads.
std::vector<std::size_t> sizes() {
    const std::size_t streaming = rng::detail::streaming_bytes / sizeof(double);
    return {0U, 1U, 7U, 33U, 1000U, 40000U, 300001U, streaming + 4099U};
}

TEST(Parallel, EqualsTheSerialFillForEveryThreadCountSizeAndStart) {
    const std::vector<rng_generator> from = starts();
    for (const kind& k : kinds()) {
        for (std::size_t n : sizes()) {
            for (std::size_t s = 0; s < from.size(); ++s) {
                // The big sizes on one start only: the rest adds time, not cases.
                if (n > 50000U && s != 0U) {
                    continue;
                }
                rng_generator serial = from[s];
                std::vector<double> expected(n);
                k.serial(&serial, expected.data(), n);
                for (unsigned threads : kThreadCounts) {
                    SCOPED_TRACE(std::string(k.name) + " n=" + std::to_string(n) + " start=" +
                                 std::to_string(s) + " threads=" + std::to_string(threads));
                    rng_generator g = from[s];
                    std::vector<double> got(n);
                    k.parallel(&g, got.data(), n, threads);
                    EXPECT_TRUE(same_bytes(got, expected));
                    EXPECT_TRUE(same_generator(g, serial));
                }
            }
        }
    }
}

TEST(Parallel, StatesEqualTheSerialStatesFill) {
    const std::size_t streaming = rng::detail::streaming_bytes / sizeof(std::uint32_t);
    for (std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{200000}, streaming + 1031U}) {
        rng_generator serial = starts()[1];
        std::vector<std::uint32_t> expected(n);
        rng_fill_states_r(&serial, expected.data(), n);
        for (unsigned threads : kThreadCounts) {
            SCOPED_TRACE("n=" + std::to_string(n) + " threads=" + std::to_string(threads));
            rng_generator g = starts()[1];
            std::vector<std::uint32_t> got(n);
            rng_fill_states_parallel_r(&g, got.data(), n, threads);
            EXPECT_EQ(got, expected);
            EXPECT_TRUE(same_generator(g, serial));
        }
    }
}

// Blocks from one element up, so that every thread count up to past the cap
// runs, on buffers at three offsets from a cache line, in one piece per
// thread or in pieces of a few elements, many to a thread and some empty;
// nothing outside out[0..n) is written.
TEST(Parallel, SplitsAnyBufferIntoBlocksThatJoinUp) {
    std::vector<double> expected(610);
    std::vector<double> got(610);
    for (unsigned threads : {2U, 3U, 8U, 64U, 255U, 256U, 1000U}) {
        for (std::size_t offset : {0U, 1U, 3U}) {
            for (std::size_t n : {0U, 1U, 2U, 9U, 63U, 64U, 65U, 300U, 599U}) {
                for (std::size_t piece : {0U, 1U, 5U, 64U}) {
                    SCOPED_TRACE("threads=" + std::to_string(threads) +
                                 " offset=" + std::to_string(offset) + " n=" + std::to_string(n) +
                                 " piece=" + std::to_string(piece));
                    rng_generator serial = starts()[0];
                    rng_fill_normal_r(&serial, expected.data() + offset, n);
                    rng_generator g = starts()[0];
                    std::fill(got.begin(), got.end(), 0.0);
                    rng::detail::fill_parallel(&g, got.data() + offset, n, threads, 1U,
                                               rng_fill_normal_r, piece);
                    EXPECT_EQ(std::memcmp(got.data() + offset, expected.data() + offset,
                                          n * sizeof(double)),
                              0);
                    EXPECT_TRUE(same_generator(g, serial));
                    for (std::size_t i = 0; i < offset; ++i) {
                        EXPECT_EQ(got[i], 0.0);  // nothing written before out
                    }
                    for (std::size_t i = offset + n; i < got.size(); ++i) {
                        ASSERT_EQ(got[i], 0.0);  // nor after out[n - 1]
                    }
                }
            }
        }
    }
}

TEST(Parallel, BlockStartsAreIncreasingAndOnLinesWherePossible) {
    alignas(64) static double buffer[1000];
    for (unsigned count : {1U, 2U, 7U, 64U}) {
        for (std::size_t n : {0U, 5U, 999U}) {
            std::size_t previous = 0;
            for (unsigned k = 0; k <= count; ++k) {
                const std::size_t start = rng::detail::block_start(buffer + 1, n, k, count);
                EXPECT_GE(start, previous);
                EXPECT_LE(start, n);
                if (k != 0U && k != count && start != 0U) {
                    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer + 1 + start) % 64U, 0U);
                }
                previous = start;
            }
            EXPECT_EQ(rng::detail::block_start(buffer + 1, n, count, count), n);
        }
    }
}

TEST(Parallel, ProcessWideAndCxxFormsEqualTheirSerialFills) {
    constexpr std::size_t n = 3U << 17U;
    std::vector<double> expected(n);
    std::vector<double> got(n);
    std::uint32_t saved[3];

    rng_seed(99U);
    rng_save(saved);
    rng_fill_normal(expected.data(), n);
    const std::uint32_t after = rng_get_state();
    rng_restore(saved);
    rng_fill_normal_parallel(got.data(), n, 0U);
    EXPECT_TRUE(same_bytes(got, expected));
    EXPECT_EQ(rng_get_state(), after);

    struct one {
        void (*serial)(double*, std::size_t);
        void (*parallel)(double*, std::size_t, unsigned);
    };
    for (const one& f : {one{rng_fill, rng_fill_parallel},
                         one{rng_fill_exponential, rng_fill_exponential_parallel}}) {
        rng_restore(saved);
        f.serial(expected.data(), n);
        const std::uint32_t end = rng_get_state();
        rng_restore(saved);
        f.parallel(got.data(), n, 3U);
        EXPECT_TRUE(same_bytes(got, expected));
        EXPECT_EQ(rng_get_state(), end);
    }
    rng_restore(saved);
    rng_fill_uniform(expected.data(), n, 1.0, 2.0);
    rng_restore(saved);
    rng_fill_uniform_parallel(got.data(), n, 1.0, 2.0, 2U);
    EXPECT_TRUE(same_bytes(got, expected));
    std::vector<std::uint32_t> states(n);
    std::vector<std::uint32_t> states_parallel(n);
    rng_restore(saved);
    rng_fill_states(states.data(), n);
    rng_restore(saved);
    rng_fill_states_parallel(states_parallel.data(), n, 8U);
    EXPECT_EQ(states, states_parallel);

    const rng::generator seeded(5U);
    rng::generator serial = seeded;
    rng::generator parallel = seeded;
    serial.fill_normal(expected.data(), n);
    parallel.fill_normal_parallel(got.data(), n);
    EXPECT_TRUE(same_bytes(got, expected));
    EXPECT_EQ(parallel, serial);
    serial.fill(expected.data(), n);
    parallel.fill_parallel(got.data(), n, 2U);
    EXPECT_TRUE(same_bytes(got, expected));
    serial.fill_uniform(expected.data(), n, 0.0, 1.0);
    parallel.fill_uniform_parallel(got.data(), n, 0.0, 1.0, 3U);
    EXPECT_TRUE(same_bytes(got, expected));
    serial.fill_exponential(expected.data(), n);
    parallel.fill_exponential_parallel(got.data(), n, 64U);
    EXPECT_TRUE(same_bytes(got, expected));
    serial.fill_states(states.data(), n);
    parallel.fill_states_parallel(states_parallel.data(), n);
    EXPECT_EQ(states, states_parallel);
    EXPECT_EQ(parallel, serial);
}

TEST(Parallel, ZeroThreadsMeansTheThreadsTheProcessMayRunOn) {
    const unsigned available = rng::detail::available_threads();
    EXPECT_GE(available, 1U);
    EXPECT_EQ(
        rng::detail::threads_for(std::size_t{1} << 30U, 0U, 1U),
        available < rng::detail::max_fill_threads ? available : rng::detail::max_fill_threads);
    EXPECT_EQ(rng::detail::threads_for(10U, 64U, 4U), 2U);
    EXPECT_EQ(rng::detail::threads_for(3U, 64U, 4U), 1U);
    EXPECT_EQ(rng::detail::threads_for(1U << 20U, 5000U, 1U), rng::detail::max_fill_threads);
    // Pieces: one per thread, or of the size asked but never fewer than the
    // threads, nor more than the cap.
    EXPECT_EQ(rng::detail::pieces_for(1000U, 7U, 0U), 7U);
    EXPECT_EQ(rng::detail::pieces_for(1000U, 7U, 100U), 10U);
    EXPECT_EQ(rng::detail::pieces_for(1001U, 7U, 100U), 11U);
    EXPECT_EQ(rng::detail::pieces_for(1000U, 64U, 100U), 64U);
    EXPECT_EQ(rng::detail::pieces_for(std::size_t{1} << 30U, 8U, 1U), rng::detail::max_pieces);
}

}  // namespace
