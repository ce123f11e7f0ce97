// The die and whole demonstration runs for given clock readings.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <limits>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "demo/demo.hpp"
#include "rng/rng.hpp"

namespace {

// Checks the demo's die, clock-to-seed conversion and printed output against fixed expected
// values. The generator behind rng_seed, dice and run_demo is one process-wide state, so both
// fixtures put the default multiplier back before each test, and the tests that draw seed it
// first, directly or through run_demo. The expected states, counts and lines hold only for that
// multiplier.
class Demo : public ::testing::Test {
protected:
    void SetUp() override { rng_set_multiplier(DEFAULT_MULTIPLIER); }
};

TEST_F(Demo, DiceMapsOneDrawToTheFaces) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::uint32_t seed;
        std::int32_t faces;
        std::int32_t rolled;
        std::uint32_t state_after;  // exactly one draw consumed
    };
    // For seed 663608941 the next state is 4216535657 and the draw about 0.98174. Six faces give
    // 5.89, cut to 5, and -6 gives -5.89, cut to -5.
    const Case cases[] = {
        {1U, 1, 0, 663608941U},
        {1U, 2, 0, 663608941U},
        {1U, 6, 0, 663608941U},
        {1U, 10, 1, 663608941U},
        {663608941U, 6, 5, 4216535657U},
        // Largest draw with the largest count: stays below the count.
        {2973705371U, kMax, 2147483646, 4294967295U},
        // No face count: the draw is still taken, the result is 0.
        {1U, 0, 0, 663608941U},
        {663608941U, 0, 0, 4216535657U},
        // Negative counts follow the same formula, truncating toward zero.
        {663608941U, -6, -5, 4216535657U},
        {1U, -6, 0, 663608941U},
        {663608941U, -1, 0, 4216535657U},
        {663608941U, kMin, -2108267828, 4216535657U},
    };
    for (const Case& c : cases) {
        rng_seed(c.seed);
        EXPECT_EQ(dice(c.faces), c.rolled) << "seed " << c.seed << ", faces " << c.faces;
        // The state shows a skipped or extra draw even where the roll cannot, as with one face,
        // which gives 0 here.
        EXPECT_EQ(rng_get_state(), c.state_after) << "seed " << c.seed << ", faces " << c.faces;
    }
}

TEST_F(Demo, SixtyThousandRollsFromSeedOneFallExactlySo) {
    rng_seed(1U);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        const std::int32_t face = dice(6);
        // The fatal asserts leave the test before a face outside 0 to 5 could index past the
        // array.
        ASSERT_GE(face, 0);
        ASSERT_LT(face, 6);
        ++counts[static_cast<std::size_t>(face)];
    }
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(counts, (std::array<int, 6>{9930, 10055, 10175, 9824, 9867, 10149}));
    EXPECT_EQ(rng_get_state(), 1928127873U);
}

TEST(SeedFromClock, ReducesTheReadingModuloTwoToThe32) {
    EXPECT_EQ(seed_from_clock(0), 0U);
    EXPECT_EQ(seed_from_clock(1000), 1000U);
    EXPECT_EQ(seed_from_clock(static_cast<std::clock_t>(-1)), 4294967295U);
    // 0x100000007 is 2^32 + 7, which only a clock type wider than 4 bytes can hold.
    if constexpr (sizeof(std::clock_t) > 4) {
        EXPECT_EQ(seed_from_clock(static_cast<std::clock_t>(0x100000007LL)), 7U);
    }
}

struct RunCase {
    long long reading;
    const char* output;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RunCase's namespace;
// failures then name the reading.
void PrintTo(const RunCase& c, std::ostream* os) { *os << "clock reading " << c.reading; }

class DemoRun : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override { rng_set_multiplier(DEFAULT_MULTIPLIER); }
};

TEST_P(DemoRun, PrintsTheDrawAndTheRoll) {
    std::ostringstream out;
    EXPECT_TRUE(run_demo(static_cast<std::clock_t>(GetParam().reading), out));
    EXPECT_EQ(out.str(), GetParam().output);
}

// Reading 0 seeds state 1: the first draw is printed as alpha, 0.154508, and the second, about
// 0.98174, rolls face 5, printed as 6 points because the output counts from one.
INSTANTIATE_TEST_SUITE_P(
    ClockReadings, DemoRun,
    ::testing::Values(RunCase{0, "alpha = 0.154508\ndice: 6 points\n"},
                      RunCase{1, "alpha = 0.154508\ndice: 6 points\n"},
                      RunCase{2, "alpha = 0.463525\ndice: 6 points\n"},
                      RunCase{15, "alpha = 0.317627\ndice: 5 points\n"},
                      RunCase{16, "alpha = 0.626644\ndice: 5 points\n"},
                      RunCase{31, "alpha = 0.789763\ndice: 3 points\n"},
                      RunCase{32, "alpha = 0.0987804\ndice: 3 points\n"},
                      RunCase{47, "alpha = 0.261899\ndice: 1 points\n"},
                      RunCase{1000, "alpha = 0.663005\ndice: 5 points\n"},
                      RunCase{-1, "alpha = 0.845492\ndice: 1 points\n"},
                      // Readings whose first state is 1, 429495 and 429497: the smallest
                      // draw, a draw just below 0.0001 (exponent notation) and one just above.
                      RunCase{1321261925, "alpha = 2.32831e-10\ndice: 1 points\n"},
                      RunCase{2836493875, "alpha = 9.99996e-05\ndice: 4 points\n"},
                      RunCase{1184050429, "alpha = 0.0001\ndice: 6 points\n"}));

// Takes characters but fails every flush, as a full disk does.
class FailingFlushBuffer : public std::streambuf {
protected:
    // With no put area set, characters written arrive here, and a result other than eof means
    // accepted.
    int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
    // A result of -1 makes the stream's flush set badbit, so the failure shows only once the
    // output is flushed.
    int sync() override { return -1; }
};

TEST_F(Demo, RunReportsOutputThatWasNotTaken) {
    // A stream without a buffer has badbit set from construction, so no write can succeed.
    std::ostream no_buffer(nullptr);
    EXPECT_FALSE(run_demo(0, no_buffer));

    FailingFlushBuffer failing;
    std::ostream full(&failing);
    EXPECT_FALSE(run_demo(0, full));
}

}  // namespace
