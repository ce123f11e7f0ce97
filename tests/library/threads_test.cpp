// Block splitting: threads, each with its own generator skipped to its block,
// fill their parts of one buffer; together they equal one fill. Alone in its
// executable, so that the first fill of the process (which picks the fill path)
// happens in several threads at once. CI runs it under ThreadSanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "rng/rng.hpp"

namespace {

TEST(Blocks, ThreadsFillingTheirBlocksEqualOneFill) {
    constexpr std::size_t kThreads = 8;
    constexpr std::size_t kBlock = 100003;  // not a multiple of any vector width
    std::vector<double> parts(kThreads * kBlock);
    const rng::generator seeded(4242U);

    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < kThreads; ++t) {
        workers.emplace_back([&parts, &seeded, t] {
            rng::generator g = seeded;
            g.skip(static_cast<std::int64_t>(t * kBlock));
            g.fill(parts.data() + t * kBlock, kBlock);
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }

    rng::generator whole = seeded;
    std::vector<double> expected(parts.size());
    whole.fill(expected.data(), expected.size());
    EXPECT_EQ(parts, expected);

    rng::generator last = seeded;
    last.skip(static_cast<std::int64_t>(parts.size()));
    EXPECT_EQ(last, whole);
}

}  // namespace
