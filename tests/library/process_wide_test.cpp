// Seeding, drawing and control of the generator, checked bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bits.hpp"
#include "rng/rng.hpp"
#include "vectors.hpp"

namespace {

using test::bits_of;

// The sequence record for this multiplier, seed and draw count.
vectors::record sequence(std::uint32_t multiplier, std::uint32_t seed, int n) {
    return vectors::find("sequence",
                         {std::to_string(multiplier), std::to_string(seed), std::to_string(n)});
}

// Every test starts from the default multiplier, whatever ran before it in
// this process; each test seeds the generator itself.
class Rng : public ::testing::Test {
protected:
    void SetUp() override { rng_set_multiplier(DEFAULT_MULTIPLIER); }
};

TEST(RngConstants, ScaleIsTheTwelveDigitDecimalNotTwoToTheMinus32) {
    EXPECT_EQ(bits_of(SCALE), vectors::only("scale").hex(0));
    EXPECT_NE(bits_of(std::ldexp(1.0, -32)), bits_of(SCALE));
    EXPECT_EQ(DEFAULT_MULTIPLIER, vectors::only("default_multiplier").u32(0));
    EXPECT_EQ(DEFAULT_MULTIPLIER % 8U, 5U);
}

TEST_F(Rng, SeedingForcesOddAndSetsSeedAndState) {
    for (const vectors::record& r : vectors::all("seed")) {
        rng_next();  // leave a different state behind first
        rng_seed(r.u32(0));
        EXPECT_EQ(rng_get_seed(), r.u32(1)) << r.where();
        EXPECT_EQ(rng_get_state(), r.u32(1)) << r.where();
    }
}

// Every sequence of the table: the state and the draw after n draws.
TEST_F(Rng, StatesAndDrawsOfTheKnownSequences) {
    for (const vectors::record& r : vectors::all("sequence")) {
        rng_set_multiplier(r.u32(0));
        rng_seed(r.u32(1));
        double u = 0.0;
        for (std::uint64_t i = 0; i < r.u64(2); ++i) {
            u = rng_next();
        }
        EXPECT_EQ(rng_get_state(), r.u32(3)) << r.where();
        EXPECT_EQ(bits_of(u), r.hex(4)) << r.where();
        EXPECT_EQ(bits_of(u), bits_of(static_cast<double>(r.u32(3)) * SCALE)) << r.where();
    }
}

TEST_F(Rng, DrawsUseScaleNotExactDivisionByTwoToThe32) {
    rng_seed(1U);
    const double u = rng_next();
    const double state = static_cast<double>(sequence(DEFAULT_MULTIPLIER, 1U, 1).u32(3));
    EXPECT_NE(u, std::ldexp(state, -32));
    EXPECT_EQ(u, state * SCALE);
}

TEST_F(Rng, ExtremeStatesGiveTheExtremeDraws) {
    // 2973705371 * DEFAULT_MULTIPLIER == 4294967295 and
    // 1321261925 * DEFAULT_MULTIPLIER == 1 (mod 2^32).
    rng_seed(2973705371U);
    const double largest = rng_next();
    EXPECT_EQ(rng_get_state(), 4294967295U);
    EXPECT_EQ(bits_of(largest), sequence(DEFAULT_MULTIPLIER, 2973705371U, 1).hex(4));
    EXPECT_LT(largest, 1.0);

    rng_seed(1321261925U);
    const double smallest = rng_next();
    EXPECT_EQ(rng_get_state(), 1U);
    EXPECT_EQ(bits_of(smallest), bits_of(SCALE));
}

TEST_F(Rng, ReseedingReproducesTheSequence) {
    const auto draw_eight = [] {
        std::vector<double> v(8);
        for (double& u : v) {
            u = rng_next();
        }
        return v;
    };
    rng_seed(123456U);
    const std::vector<double> first = draw_eight();
    rng_seed(123456U);
    EXPECT_EQ(draw_eight(), first);
    rng_seed(123457U);  // 123456 is forced to this odd seed
    EXPECT_EQ(draw_eight(), first);
    rng_seed(123459U);
    EXPECT_NE(draw_eight(), first);
}

TEST_F(Rng, SetMultiplierKeepsClassesThreeAndFiveAndMovesOthersToFive) {
    // The table holds one full block of eight, block edges, values already in
    // classes 3 and 5, and the last block (no wrap past 2^32).
    for (const vectors::record& r : vectors::all("multiplier")) {
        rng_set_multiplier(r.u32(0));
        rng_seed(1U);
        rng_next();  // from state 1 the new state is the multiplier itself
        EXPECT_EQ(rng_get_state(), r.u32(1)) << r.where();
        EXPECT_EQ(rng_get_seed(), 1U) << r.where();
    }
}

TEST_F(Rng, RestartReplaysFromTheStoredSeed) {
    rng_seed(16U);
    const double first = rng_next();
    rng_next();
    rng_next();
    rng_restart();
    EXPECT_EQ(rng_get_seed(), 17U);
    EXPECT_EQ(rng_get_state(), 17U);
    EXPECT_EQ(bits_of(rng_next()), bits_of(first));
    EXPECT_EQ(rng_get_seed(), 17U);
}

TEST_F(Rng, MultiplierChangeAffectsOnlyLaterDraws) {
    const vectors::record first = sequence(DEFAULT_MULTIPLIER, 1U, 1);
    rng_seed(1U);
    EXPECT_EQ(bits_of(rng_next()), first.hex(4));
    rng_set_multiplier(5U);
    EXPECT_EQ(rng_get_state(), first.u32(3));  // untouched by the change
    EXPECT_EQ(rng_get_seed(), 1U);
    rng_next();
    EXPECT_EQ(rng_get_state(), first.u32(3) * 5U);
    rng_restart();  // replays from seed 1 with the new multiplier
    EXPECT_EQ(bits_of(rng_next()), sequence(5U, 1U, 1).hex(4));
    EXPECT_EQ(bits_of(rng_next()), sequence(5U, 1U, 2).hex(4));
}

TEST_F(Rng, SeedingLeavesTheMultiplierAlone) {
    rng_set_multiplier(3U);
    rng_seed(7U);
    rng_next();
    EXPECT_EQ(rng_get_state(), sequence(3U, 7U, 1).u32(3));
}

}  // namespace
