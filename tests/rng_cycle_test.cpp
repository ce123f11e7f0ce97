// Walks whole cycles of the generator: 2^30 draws each, about a second when
// optimised. Labelled "cycle" in CTest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>

#include "rng/rng.hpp"

namespace {

constexpr std::uint64_t kFullPeriod = std::uint64_t{1} << 30;

struct CycleCase {
    std::uint32_t multiplier;
    // Sum modulo 2^64 of the bit patterns of all 2^30 draws of the cycle from
    // seed 1, computed independently: a fault in any one draw changes it.
    std::uint64_t draw_bits_sum;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << "multiplier " << c.multiplier; }

class RngCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(RngCycle, EveryDrawOfTheWholeCycleFromSeedOne) {
    rng_set_multiplier(GetParam().multiplier);
    rng_seed(1U);
    std::uint64_t steps = 0;
    std::uint64_t sum = 0;
    double u = 0.0;
    // The state is 1 again exactly when the draw is SCALE.
    do {
        u = rng_next();
        std::uint64_t b = 0;
        std::memcpy(&b, &u, sizeof b);
        sum += b;
        ++steps;
    } while (u != SCALE && steps <= kFullPeriod);

    EXPECT_EQ(steps, kFullPeriod) << "the cycle from seed 1 is not 2^30 draws long";
    EXPECT_EQ(rng_get_state(), 1U);
    EXPECT_EQ(sum, GetParam().draw_bits_sum);
}

// The default multiplier (class 5) and a class-3 neighbour of it.
INSTANTIATE_TEST_SUITE_P(Multipliers, RngCycle,
                         ::testing::Values(CycleCase{DEFAULT_MULTIPLIER, 0xFF8003B1BFFFB13DU},
                                           CycleCase{663608939U, 0xFF0003B1BFFF6C20U}));

}  // namespace
