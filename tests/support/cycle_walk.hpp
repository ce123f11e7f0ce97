// A whole cycle walked on several threads, each from its own start by skip.
#ifndef RNG_TESTS_SUPPORT_CYCLE_WALK_HPP
#define RNG_TESTS_SUPPORT_CYCLE_WALK_HPP

#include <cstdint>
#include <thread>
#include <vector>

#include "rng/rng.h"

namespace test {

constexpr std::uint64_t cycle_length = std::uint64_t{1} << 30U;  // from an odd seed

// Calls count(g, begin, end) for consecutive ranges [begin, end) that cover
// the cycle, each on a thread of its own (2 to 16 of them), with g a generator
// of multiplier a seeded with 1 and skipped begin draws; returns the sum of
// what the calls return (the wrong values they found).
template <class Count>
std::uint64_t count_over_cycle(std::uint32_t a, const Count& count) {
    unsigned threads = std::thread::hardware_concurrency();
    threads = threads == 0U ? 2U : (threads > 16U ? 16U : threads);
    std::vector<std::uint64_t> wrong(threads, 0U);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const std::uint64_t begin = cycle_length * t / threads;
            rng_generator g = RNG_GENERATOR_INIT;
            rng_set_multiplier_r(&g, a);
            rng_seed_r(&g, 1U);
            rng_skip_r(&g, static_cast<std::int64_t>(begin));
            wrong[t] = count(g, begin, cycle_length * (t + 1U) / threads);
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    std::uint64_t total = 0;
    for (const std::uint64_t w : wrong) {
        total += w;
    }
    return total;
}

}  // namespace test

#endif  // RNG_TESTS_SUPPORT_CYCLE_WALK_HPP
