// Walks whole cycles of the generator: 2^30 draws each, about a second when
// optimised. Labelled "cycle" in CTest.
#include <gtest/gtest.h>

#include <cstdint>

#include "rng/rng.hpp"

namespace {

constexpr std::uint64_t kFullPeriod = std::uint64_t{1} << 30;

// Number of draws from seed 1 until the state is 1 again, giving up after
// more than a full period. The state is 1 exactly when the draw is SCALE.
std::uint64_t cycle_length(std::uint32_t multiplier) {
    rng_set_multiplier(multiplier);
    rng_seed(1U);
    std::uint64_t steps = 0;
    do {
        ++steps;
    } while (rng_next() != SCALE && steps <= kFullPeriod);
    return steps;
}

class RngCycle : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RngCycle, ReturnsToSeedOneAfterExactlyTwoToThe30Draws) {
    EXPECT_EQ(cycle_length(GetParam()), kFullPeriod);
    EXPECT_EQ(rng_get_state(), 1U);
}

// The default multiplier (class 5) and a class-3 neighbour of it.
INSTANTIATE_TEST_SUITE_P(Multipliers, RngCycle, ::testing::Values(DEFAULT_MULTIPLIER, 663608939U));

}  // namespace
