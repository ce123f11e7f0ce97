// Walks whole cycles of the generator: 2^30 draws each, about a second when
// optimised. Labelled "cycle" in CTest.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <thread>
#include <vector>

#include "arithmetic.hpp"
#include "bits.hpp"
#include "rng/rng.hpp"
#include "vectors.hpp"

namespace {

// A record "cycle <multiplier> <seed> <length> <sum>": the sum modulo 2^64 of
// the bit patterns of all draws of the cycle, written by the integer model in
// tests/vectors: a fault in any one draw changes it.
struct CycleCase {
    vectors::record r;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << "multiplier " << c.r.text(0); }

std::vector<CycleCase> cycle_cases() {
    std::vector<CycleCase> cases;
    for (const vectors::record& r : vectors::all("cycle")) {
        cases.push_back({r});
    }
    return cases;
}

class RngCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(RngCycle, EveryDrawOfTheWholeCycleFromSeedOne) {
    const vectors::record& c = GetParam().r;
    rng_set_multiplier(c.u32(0));
    rng_seed(c.u32(1));
    const std::uint64_t length = c.u64(2);
    std::uint64_t steps = 0;
    std::uint64_t sum = 0;
    // The state is the seed again exactly when the draw is the seed's draw.
    const double back = static_cast<double>(c.u32(1)) * SCALE;
    double u = 0.0;
    do {
        u = rng_next();
        sum += test::bits_of(u);
        ++steps;
    } while (u != back && steps <= length);

    EXPECT_EQ(steps, length) << "the cycle is not " << length << " draws long";
    EXPECT_EQ(steps, vectors::only("period").u64(0));
    EXPECT_EQ(rng_get_state(), c.u32(1));
    EXPECT_EQ(sum, c.hex(3));
}

// The default multiplier (class 5) and a class-3 neighbour of it.
INSTANTIATE_TEST_SUITE_P(Multipliers, RngCycle, ::testing::ValuesIn(cycle_cases()));

// rng_next_r rounds by instructions of its own (static rounding where the
// processor has it, else integer operations): on every one of the 2^32
// states, reachable or not, its draw and the integer rounding's are the
// multiply of the default environment.
TEST(RngDraws, EveryStateRoundedAsTheMultiply) {
    std::uint64_t failures[4] = {0, 0, 0, 0};
    std::thread threads[4];
    for (std::uint32_t p = 0; p < 4; ++p) {
        threads[p] = std::thread([&failures, p] {
            // The multiplier 1 steps no state: each draw is that of the state set.
            rng_generator g = RNG_GENERATOR_INIT;
            g.multiplier_ = 1U;
            for (std::uint64_t s = p; s < (std::uint64_t{1} << 32U); s += 4U) {
                g.state_ = static_cast<std::uint32_t>(s);
                const double got = rng_next_r(&g);
                const double integers = rng::detail::nearest_draw(g.state_);
                const double want = static_cast<double>(s) * SCALE;
                failures[p] += test::bits_of(got) == test::bits_of(want) ? 0U : 1U;
                failures[p] += test::bits_of(integers) == test::bits_of(want) ? 0U : 1U;
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(failures[0] + failures[1] + failures[2] + failures[3], 0U);
}

}  // namespace
