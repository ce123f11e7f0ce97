// The die and whole demonstration runs for given clock readings.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "demo.hpp"
#include "rng/rng.hpp"
#include "vectors.hpp"

namespace {

class Demo : public ::testing::Test {
protected:
    void SetUp() override { rng_set_multiplier(DEFAULT_MULTIPLIER); }
};

// The table holds the largest draw with the largest count (which stays below
// the count), a count of 0 (the draw is still taken, the result is 0), and
// negative counts (the same formula, truncating toward zero).
TEST_F(Demo, DiceMapsOneDrawToTheFaces) {
    for (const vectors::record& r : vectors::all("dice")) {
        rng_seed(r.u32(0));
        EXPECT_EQ(dice(r.i32(1)), r.i32(2)) << r.where();
        EXPECT_EQ(rng_get_state(), r.u32(3)) << r.where();  // exactly one draw consumed
    }
}

TEST_F(Demo, SixtyThousandRollsFromSeedOneFallExactlySo) {
    const vectors::record r = vectors::only("dice_counts");
    const std::int32_t faces = r.i32(1);
    ASSERT_EQ(r.size(), 4 + static_cast<std::size_t>(faces));
    rng_seed(r.u32(0));
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(faces));
    for (std::uint64_t i = 0; i < r.u64(2); ++i) {
        const std::int32_t face = dice(faces);
        ASSERT_GE(face, 0);
        ASSERT_LT(face, faces);
        ++counts[static_cast<std::size_t>(face)];
    }
    for (std::size_t f = 0; f < counts.size(); ++f) {
        EXPECT_EQ(counts[f], r.u64(4 + f)) << "face " << f;
    }
    EXPECT_EQ(rng_get_state(), r.u32(3));
}

TEST(SeedFromClock, ReducesTheReadingModuloTwoToThe32) {
    EXPECT_EQ(seed_from_clock(0), 0U);
    EXPECT_EQ(seed_from_clock(1000), 1000U);
    EXPECT_EQ(seed_from_clock(static_cast<std::clock_t>(-1)), 4294967295U);
    if constexpr (sizeof(std::clock_t) > 4) {
        EXPECT_EQ(seed_from_clock(static_cast<std::clock_t>(0x100000007LL)), 7U);
    }
}

// A clock reading and the two lines the demonstration prints for it, from the
// table's "demo <reading> <line>" records.
struct RunCase {
    long long reading;
    std::string output;  // cppcheck-suppress unusedStructMember ; read through GetParam()
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << "clock reading " << c.reading; }

std::vector<RunCase> run_cases() {
    std::vector<RunCase> cases;
    for (const vectors::record& r : vectors::all("demo")) {
        const long long reading = r.i64(0);
        if (cases.empty() || cases.back().reading != reading) {
            cases.push_back({reading, ""});
        }
        cases.back().output += r.rest(1) + "\n";
    }
    return cases;
}

class DemoRun : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override { rng_set_multiplier(DEFAULT_MULTIPLIER); }
};

TEST_P(DemoRun, PrintsTheDrawAndTheRoll) {
    std::ostringstream out;
    EXPECT_TRUE(run_demo(static_cast<std::clock_t>(GetParam().reading), out));
    EXPECT_EQ(out.str(), GetParam().output);
}

// Among the readings: 0 and 1 (the same seed), -1 (the failure value), and
// those whose first state is 1, 429495 and 429497: the smallest draw, a draw
// just below 0.0001 (exponent notation) and one just above.
INSTANTIATE_TEST_SUITE_P(ClockReadings, DemoRun, ::testing::ValuesIn(run_cases()));

// Takes characters but fails every flush, as a full disk does.
class FailingFlushBuffer : public std::streambuf {
protected:
    int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
    int sync() override { return -1; }
};

TEST_F(Demo, RunReportsOutputThatWasNotTaken) {
    std::ostream no_buffer(nullptr);
    EXPECT_FALSE(run_demo(0, no_buffer));

    FailingFlushBuffer failing;
    std::ostream full(&failing);
    EXPECT_FALSE(run_demo(0, full));
}

}  // namespace
