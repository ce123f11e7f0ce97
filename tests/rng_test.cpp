// Seeding, drawing and control of the generator, checked bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "rng/rng.hpp"

namespace {

// These tests drive one generator whose seed, state and multiplier are shared by the whole
// process, so the order of calls matters. The fixture sets the multiplier, a test seeds,
// rng_next() advances the state, and the getters read back what happened. Expected states are
// written as integers. Draws are mostly compared through this function, which copies a double's
// bytes into an integer, so a difference in the last bit fails.
std::uint64_t bits_of(double x) {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Every test starts from the default multiplier, whatever ran before it in
// this process; each test seeds the generator itself.
class Rng : public ::testing::Test {
protected:
    void SetUp() override { rng_set_multiplier(DEFAULT_MULTIPLIER); }
};

// A plain TEST without the fixture, since it reads constants and never touches the shared state.
TEST(RngConstants, ScaleIsTheTwelveDigitDecimalNotTwoToTheMinus32) {
    // The two patterns differ by 0x9DA, or 2522 units in the last place, so mistaking one constant
    // for the other shows up in the draws.
    EXPECT_EQ(bits_of(SCALE), 0x3DF00000000009DAU);
    EXPECT_EQ(bits_of(std::ldexp(1.0, -32)), 0x3DF0000000000000U);
    EXPECT_EQ(DEFAULT_MULTIPLIER, 0x278DDE6DU);
    EXPECT_EQ(DEFAULT_MULTIPLIER % 8U, 5U);
}

TEST_F(Rng, SeedingForcesOddAndSetsSeedAndState) {
    struct Case {
        std::uint32_t given;
        std::uint32_t stored;
    };
    // An even seed moves up by one and an odd one stays: 16 gives 17. The largest even value,
    // 4294967294, still fits after the step, so nothing wraps to 0.
    const Case cases[] = {
        {0U, 1U},
        {1U, 1U},
        {2U, 3U},
        {16U, 17U},
        {4294967294U, 4294967295U},
        {4294967295U, 4294967295U},
        {2147483648U, 2147483649U},
    };
    for (const Case& c : cases) {
        rng_next();  // leave a different state behind first
        rng_seed(c.given);
        EXPECT_EQ(rng_get_seed(), c.stored) << "seed " << c.given;
        EXPECT_EQ(rng_get_state(), c.stored) << "seed " << c.given;
    }
}

TEST_F(Rng, FirstFiveStatesAndDrawsFromSeedOne) {
    const std::uint32_t states[] = {663608941U, 4216535657U, 1508633781U, 3546922769U, 2333349949U};
    const double draws[] = {0.1545084968675793, 0.9817387110093518, 0.35125617426839767,
                            0.825832311297298, 0.5432753704956981};
    rng_seed(1U);
    for (int i = 0; i < 5; ++i) {
        const double u = rng_next();
        EXPECT_EQ(rng_get_state(), states[i]) << "draw " << i + 1;
        EXPECT_EQ(bits_of(u), bits_of(draws[i])) << "draw " << i + 1;
    }
}

TEST_F(Rng, DrawsUseScaleNotExactDivisionByTwoToThe32) {
    rng_seed(1U);
    const double u = rng_next();
    // The two products part only at the 13th decimal, so a loose tolerance would not tell them
    // apart.
    EXPECT_NE(u, 0.1545084968674928);  // 663608941 / 2^32
    EXPECT_EQ(u, 663608941.0 * SCALE);
}

TEST_F(Rng, TenThousandthDrawFromSeedOne) {
    rng_seed(1U);
    double u = 0.0;
    // Each state is computed from the one before, so a wrong step early on carries through to the
    // final state.
    for (int i = 0; i < 10000; ++i) {
        u = rng_next();
    }
    EXPECT_EQ(rng_get_state(), 1907523137U);
    EXPECT_EQ(bits_of(u), bits_of(0.4441298397726072));
}

TEST_F(Rng, ExtremeStatesGiveTheExtremeDraws) {
    // 2973705371 * DEFAULT_MULTIPLIER == 4294967295 and
    // 1321261925 * DEFAULT_MULTIPLIER == 1 (mod 2^32).
    rng_seed(2973705371U);
    const double largest = rng_next();
    EXPECT_EQ(rng_get_state(), 4294967295U);
    EXPECT_EQ(bits_of(largest), bits_of(0.9999999997677294));
    // SCALE is slightly above 2^-32, but the excess at this state is about 5.6e-13, far less than
    // the 2.3e-10 left below 1.
    EXPECT_LT(largest, 1.0);

    rng_seed(1321261925U);
    // An odd seed times an odd multiplier stays odd, so state 0 is never reached and 1 is the
    // smallest.
    const double smallest = rng_next();
    EXPECT_EQ(rng_get_state(), 1U);
    EXPECT_EQ(bits_of(smallest), bits_of(SCALE));
}

TEST_F(Rng, ReseedingReproducesTheSequence) {
    // Each call continues from the shared state, hence the reseeding before every comparison.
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
    struct Case {
        std::uint32_t given;
        std::uint32_t used;
    };
    // A value outside classes 3 and 5 becomes the start of its block of eight plus 5, which can
    // move it down as well as up: 15 has block start 8 and gives 13, while 16 gives 21.
    const Case cases[] = {
        // One full block of eight: every residue class.
        {0U, 5U},
        {1U, 5U},
        {2U, 5U},
        {3U, 3U},
        {4U, 5U},
        {5U, 5U},
        {6U, 5U},
        {7U, 5U},
        // Block edges and values already in classes 3 and 5.
        {8U, 13U},
        {11U, 11U},
        {13U, 13U},
        {15U, 13U},
        {16U, 21U},
        {29U, 29U},
        {DEFAULT_MULTIPLIER, DEFAULT_MULTIPLIER},
        {663608939U, 663608939U},
        {663608943U, 663608941U},
        // The last block: no wrap past 2^32.
        {4294967288U, 4294967293U},
        {4294967291U, 4294967291U},
        {4294967293U, 4294967293U},
        {4294967295U, 4294967293U},
    };
    for (const Case& c : cases) {
        rng_set_multiplier(c.given);
        rng_seed(1U);
        rng_next();  // from state 1 the new state is the multiplier itself
        EXPECT_EQ(rng_get_state(), c.used) << "multiplier " << c.given;
        EXPECT_EQ(rng_get_seed(), 1U) << "multiplier " << c.given;
    }
}

TEST_F(Rng, RestartReplaysFromTheStoredSeed) {
    // An even seed makes the stored value, 17, differ from the one passed in.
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
    rng_seed(1U);
    EXPECT_EQ(rng_next(), 0.1545084968675793);
    rng_set_multiplier(5U);
    EXPECT_EQ(rng_get_state(), 663608941U);  // untouched by the change
    EXPECT_EQ(rng_get_seed(), 1U);
    rng_next();
    EXPECT_EQ(rng_get_state(), 3318044705U);  // 663608941 * 5
    rng_restart();                            // replays from seed 1 with the new multiplier
    // From state 1 the multiplier 5 gives states 5 and then 25.
    EXPECT_EQ(rng_next(), 5.0 * SCALE);
    EXPECT_EQ(rng_next(), 25.0 * SCALE);
}

TEST_F(Rng, SeedingLeavesTheMultiplierAlone) {
    rng_set_multiplier(3U);
    rng_seed(7U);
    rng_next();
    // 7 * 3; had seeding brought back the default multiplier, the state would be 350295291.
    EXPECT_EQ(rng_get_state(), 21U);
}

}  // namespace
