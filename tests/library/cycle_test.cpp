// Walks whole cycles of the generator: 2^30 draws each, about a second when
// optimised. Labelled "cycle" in CTest.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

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

}  // namespace
