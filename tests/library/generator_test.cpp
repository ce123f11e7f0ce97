// rng::generator and the C _r forms, skip-ahead and checkpoints.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "bits.hpp"
#include "rng/rng.hpp"
#include "vectors.hpp"

namespace {

using test::bits_of;

// Inverse of an odd a modulo 2^32 by Newton's iteration, x <- x (2 - a x),
// which doubles the number of correct low bits each time (a is its own
// inverse modulo 8).
std::uint32_t inverse(std::uint32_t a) {
    // An odd a squares to 1 modulo 8, so a is its own inverse in the low 3 bits. The rounds then
    // give 6, 12, 24 and more than 32 correct bits, and the fifth leaves x as it is. Unsigned
    // wraparound does the reduction modulo 2^32. An even a has no inverse, so a must be odd.
    std::uint32_t x = a;
    for (int i = 0; i < 5; ++i) {
        x *= 2U - a * x;
    }
    return x;
}

// Tests that use the process-wide generator run under this fixture, which puts back only the
// multiplier. Seed and state carry over from one test to the next, so each test has to seed before
// it relies on them.
class Process : public ::testing::Test {
protected:
    void SetUp() override { rng_set_multiplier(DEFAULT_MULTIPLIER); }
    void TearDown() override { rng_set_multiplier(DEFAULT_MULTIPLIER); }
};

TEST(Generator, StartsWithTheProgramStartValues) {
    constexpr rng::generator at_start;  // usable in constant initialisation
    rng::generator g = at_start;
    EXPECT_EQ(g.get_multiplier(), DEFAULT_MULTIPLIER);
    EXPECT_EQ(g.get_seed(), 0U);
    EXPECT_EQ(g.get_state(), 0U);
    EXPECT_EQ(g.next(), 0.0);
    // Restarting with the stored seed 0 gives seed and state 1, since the seed is made odd. save()
    // returns multiplier, seed and state in that order.
    g.restart();
    EXPECT_EQ(g.save(), (std::array<std::uint32_t, 3>{DEFAULT_MULTIPLIER, 1U, 1U}));

    rng_generator c = RNG_GENERATOR_INIT;
    rng_generator d;
    rng_init_r(&d);
    for (const rng_generator* x : {&c, &d}) {
        EXPECT_EQ(rng_get_multiplier_r(x), DEFAULT_MULTIPLIER);
        EXPECT_EQ(rng_get_seed_r(x), 0U);
        EXPECT_EQ(rng_get_state_r(x), 0U);
    }
}

TEST_F(Process, GeneratorAndCFormsDrawWhatTheProcessWideOneDraws) {
    for (const std::uint32_t a : {DEFAULT_MULTIPLIER, 65539U, 8U}) {
        rng_set_multiplier(a);
        rng_seed(2024U);
        // Here the seed goes in before the multiplier, for c after it; equal draws show that the
        // order doesn't matter.
        rng::generator g(2024U);
        g.set_multiplier(a);
        rng_generator c = RNG_GENERATOR_INIT;
        rng_set_multiplier_r(&c, a);
        rng_seed_r(&c, 2024U);
        // Compared with the process-wide getter rather than with a, so the check also holds where
        // a setter stores an adjusted multiplier.
        EXPECT_EQ(g.get_multiplier(), rng_get_multiplier());
        EXPECT_EQ(rng_get_multiplier_r(&c), rng_get_multiplier());
        for (int i = 0; i < 1000; ++i) {
            const double u = rng_next();
            ASSERT_EQ(bits_of(g.next()), bits_of(u)) << "multiplier " << a << ", draw " << i;
            ASSERT_EQ(bits_of(rng_next_r(&c)), bits_of(u)) << "multiplier " << a << ", draw " << i;
        }
        EXPECT_EQ(g.get_state(), rng_get_state());
        // 2024 is even, so the stored seed is 2024 | 1 = 2025.
        EXPECT_EQ(g.get_seed(), 2025U);
        rng_restart_r(&c);
        EXPECT_EQ(rng_get_state_r(&c), 2025U);
    }
}

TEST_F(Process, GeneratorsShareNoStateWithEachOtherOrTheProcessWideOne) {
    rng_seed(5U);
    rng::generator g(5U);
    rng::generator copy = g;
    EXPECT_EQ(copy, g);
    const double first = g.next();
    EXPECT_NE(copy, g);
    EXPECT_EQ(rng_get_state(), 5U);  // the process-wide one did not move
    EXPECT_EQ(bits_of(copy.next()), bits_of(first));
    EXPECT_EQ(copy, g);
    EXPECT_EQ(bits_of(rng_next()), bits_of(first));
    // Both are at the same state here, so the inequality that follows can come only from the
    // multiplier.
    copy.set_multiplier(3U);
    EXPECT_NE(copy, g);
    EXPECT_EQ(g.get_multiplier(), DEFAULT_MULTIPLIER);
}

// rng::generator and the C form walk every sequence of the table.
TEST(Generator, KnownSequences) {
    for (const vectors::record& r : vectors::all("sequence")) {
        rng::generator g;
        g.set_multiplier(r.u32(0));
        g.seed(r.u32(1));
        rng_generator c = RNG_GENERATOR_INIT;
        rng_set_multiplier_r(&c, r.u32(0));
        rng_seed_r(&c, r.u32(1));
        double u = 0.0;
        double v = 0.0;
        // Only the last draw and the state after it are compared: field 2 is the number of draws,
        // field 3 the state and field 4 the draw's bit pattern. An error in an earlier state still
        // shows, since each state follows from the one before.
        for (std::uint64_t i = 0; i < r.u64(2); ++i) {
            u = g.next();
            v = rng_next_r(&c);
        }
        EXPECT_EQ(g.get_state(), r.u32(3)) << r.where();
        EXPECT_EQ(bits_of(u), r.hex(4)) << r.where();
        EXPECT_EQ(rng_get_state_r(&c), r.u32(3)) << r.where();
        EXPECT_EQ(bits_of(v), r.hex(4)) << r.where();
    }
}

// Every skip of the table, from the seed; for the C form too.
TEST(Skip, KnownDistances) {
    for (const vectors::record& r : vectors::all("skip")) {
        rng::generator g;
        g.set_multiplier(r.u32(0));
        g.seed(r.u32(1));
        g.skip(r.i64(2));
        EXPECT_EQ(g.get_state(), r.u32(3)) << r.where();
        EXPECT_EQ(g.get_seed(), r.u32(1) | 1U) << r.where();
        rng_generator c = RNG_GENERATOR_INIT;
        rng_set_multiplier_r(&c, r.u32(0));
        rng_seed_r(&c, r.u32(1));
        rng_skip_r(&c, r.i64(2));
        EXPECT_EQ(rng_get_state_r(&c), r.u32(3)) << r.where();
    }
}

TEST(Skip, EqualsThatManyDrawsForSmallDistancesInBothClasses) {
    for (const std::uint32_t a : {DEFAULT_MULTIPLIER, 663608939U}) {
        rng::generator walked(99U);
        walked.set_multiplier(a);
        // At the top of each round walked is k draws past the seed, so it must advance only after
        // the comparison. k = 0 checks that a skip of nothing changes nothing.
        for (std::int64_t k = 0; k <= 200; ++k) {
            rng::generator skipped(99U);
            skipped.set_multiplier(a);
            skipped.skip(k);
            ASSERT_EQ(skipped, walked) << "multiplier " << a << ", k " << k;
            skipped.skip(-k);
            ASSERT_EQ(skipped.get_state(), 99U) << "multiplier " << a << ", k " << k;
            walked.next();
        }
    }
}

TEST(Skip, LargeAndNegativeDistances) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::uint32_t a = DEFAULT_MULTIPLIER;
    const std::uint32_t back = inverse(a);
    ASSERT_EQ(a * back, 1U);
    struct Case {
        std::int64_t n;
        std::int64_t forward_steps;  // n modulo 2^30, walked one step at a time
        std::int64_t backward_steps;
    };
    // The state repeats after 2^30 steps, so each distance is cut down to a remainder short enough
    // to walk. For example, 2^62 + 12345 leaves 12345 forward steps, and 2^63 - 1 is one less than
    // a multiple of 2^30, hence one step back. kMin is there because its negation doesn't fit in
    // an int64_t.
    const Case cases[] = {
        {std::int64_t{1} << 30, 0, 0},  // one whole period
        {kMin, 0, 0},                   // -2^63, a multiple of 2^30
        {kMax, 0, 1},                   // 2^63 - 1: one step back
        {(std::int64_t{1} << 62) + 12345, 12345, 0},
        {-(std::int64_t{1} << 40) + 5, 5, 0},
        {-3, 0, 3},
        {-1000003, 0, 1000003},
        {3000017, 3000017, 0},
    };
    for (const Case& c : cases) {
        rng::generator g(12345U);
        g.skip(c.n);
        std::uint32_t x = 12345U;
        for (std::int64_t i = 0; i < c.forward_steps; ++i) {
            x *= a;
        }
        // Multiplying by the inverse undoes one step, which gives a reference for negative skips
        // that doesn't use skip itself.
        for (std::int64_t i = 0; i < c.backward_steps; ++i) {
            x *= back;
        }
        EXPECT_EQ(g.get_state(), x) << "n " << c.n;
        EXPECT_EQ(g.get_seed(), 12345U);
        EXPECT_EQ(g.get_multiplier(), a);
    }
}

TEST_F(Process, SkipMovesOnlyTheStateAndRestartStillReplays) {
    rng_set_multiplier(65539U);
    rng_seed(16U);
    const double first = rng_next();
    // Undoes the single draw, back to the seed's state 16 | 1 = 17.
    rng_skip(-1);
    EXPECT_EQ(rng_get_state(), 17U);
    rng_skip(std::int64_t{1} << 50);
    EXPECT_EQ(rng_get_seed(), 17U);
    EXPECT_EQ(rng_get_multiplier(), 65539U);
    rng_restart();
    EXPECT_EQ(bits_of(rng_next()), bits_of(first));

    rng::generator unseeded;
    // State 0 times any multiplier is 0, so no distance leaves the unseeded state.
    unseeded.skip(987654321);
    EXPECT_EQ(unseeded.get_state(), 0U);
}

TEST_F(Process, CheckpointsResumeTheIdenticalSequence) {
    rng_set_multiplier(663608939U);
    rng_seed(31U);
    for (int i = 0; i < 77; ++i) {
        rng_next();
    }
    std::uint32_t saved[3] = {};
    // Must come before the fill, which moves the state on; the 50 values are then what a restored
    // generator has to draw one by one.
    rng_save(saved);
    EXPECT_EQ(saved[0], 663608939U);
    EXPECT_EQ(saved[1], 31U);
    EXPECT_EQ(saved[2], rng_get_state());
    std::vector<double> expected(50);
    rng_fill(expected.data(), expected.size());

    // Multiplier, seed and state all differ from the saved ones now, so the restore has to bring
    // back all three.
    rng_set_multiplier(DEFAULT_MULTIPLIER);  // wander off
    rng_seed(8U);
    rng_restore(saved);
    for (const double u : expected) {
        ASSERT_EQ(bits_of(rng_next()), bits_of(u));
    }
    // Goes to 31, the restored seed, and not to the 9 that seeding with 8 left.
    rng_restart();
    EXPECT_EQ(rng_get_state(), 31U);

    // The C++ form, and an unseeded generator, come back exactly.
    rng::generator g(31U);
    g.set_multiplier(663608939U);
    g.skip(77);
    EXPECT_EQ(g.save(), (std::array<std::uint32_t, 3>{saved[0], saved[1], saved[2]}));
    rng::generator h;
    h.restore(g.save());
    EXPECT_EQ(h, g);
    rng::generator fresh;
    // h holds a nonzero seed and state at this point, so the restore must be able to set both back
    // to 0.
    h.restore(fresh.save());
    EXPECT_EQ(h, fresh);
}

TEST(Checkpoint, RestoreAppliesTheClassRuleAndTakesSeedAndStateAsGiven) {
    for (const vectors::record& r : vectors::all("restore")) {
        rng::generator g;
        // Fields 0 to 2 are the words given, 3 to 5 the words expected back from save(), and 6 the
        // state after one draw.
        g.restore({r.u32(0), r.u32(1), r.u32(2)});
        EXPECT_EQ(g.save(), (std::array<std::uint32_t, 3>{r.u32(3), r.u32(4), r.u32(5)}))
            << r.where();
        g.next();
        EXPECT_EQ(g.get_state(), r.u32(6)) << r.where();  // an even state stays even
    }
    rng::generator g;
    g.restore({8U, 4U, 6U});
    g.restart();  // restart makes the stored seed odd
    EXPECT_EQ(g.get_seed(), 5U);
    EXPECT_EQ(g.get_state(), 5U);
}

// The checked restore takes exactly the words the interface can reach and
// refuses the rest, a zero-filled checkpoint first among them, without a change.
TEST(Checkpoint, CheckedRestoreTakesOnlyReachableStates) {
    using words = std::array<std::uint32_t, 3>;
    const words reachable[] = {
        {DEFAULT_MULTIPLIER, 31U, 0x9E3779B9U},
        {65539U, 1U, 0xFFFFFFFFU},  // 3 mod 8
        {0xFFFFFFFDU, 0xFFFFFFFFU, 1U},
        {DEFAULT_MULTIPLIER, 0U, 0U},  // unseeded
        {3U, 0U, 0U},
    };
    const words unreachable[] = {
        {0U, 0U, 0U},                            // a zero-filled file
        {DEFAULT_MULTIPLIER, 31U, 0x9E3779B8U},  // even state, odd seed
        {DEFAULT_MULTIPLIER, 31U, 0U},
        {DEFAULT_MULTIPLIER, 31U, 0x80000000U},  // the fixed point
        {DEFAULT_MULTIPLIER, 0U, 1U},            // odd state, seed 0
        {DEFAULT_MULTIPLIER, 4U, 5U},            // even nonzero seed
        {DEFAULT_MULTIPLIER, 0x80000000U, 0x80000000U},
        {DEFAULT_MULTIPLIER, 2U, 0U},
        {663608944U, 31U, 33U},  // multipliers of neither class
        {1U, 1U, 1U},
        {7U, 0U, 0U},
        {0xFFFFFFFFU, 31U, 33U},
    };
    rng::generator g(5U);
    g.set_multiplier(65541U);
    g.skip(12);
    const words start = g.save();
    for (const words& w : reachable) {
        rng_generator c = RNG_GENERATOR_INIT;
        EXPECT_EQ(rng_restore_checked_r(&c, w.data()), 0) << w[0] << " " << w[1] << " " << w[2];
        EXPECT_EQ(c.multiplier_, w[0]);
        EXPECT_EQ(c.seed_, w[1]);
        EXPECT_EQ(c.state_, w[2]);
        ASSERT_EQ(rng_restore_checked(start.data()), 0);
        EXPECT_EQ(rng_restore_checked(w.data()), 0);
        std::uint32_t saved[3] = {};
        rng_save(saved);
        EXPECT_EQ((words{saved[0], saved[1], saved[2]}), w);
        rng::generator h = g;
        EXPECT_TRUE(h.restore_checked(w));
        EXPECT_EQ(h.save(), w);
    }
    for (const words& w : unreachable) {
        rng_generator c{};
        rng_restore_r(&c, start.data());
        EXPECT_NE(rng_restore_checked_r(&c, w.data()), 0) << w[0] << " " << w[1] << " " << w[2];
        EXPECT_EQ((words{c.multiplier_, c.seed_, c.state_}), start);
        rng_restore(start.data());
        EXPECT_NE(rng_restore_checked(w.data()), 0);
        std::uint32_t saved[3] = {};
        rng_save(saved);
        EXPECT_EQ((words{saved[0], saved[1], saved[2]}), start);
        rng::generator h = g;
        EXPECT_FALSE(h.restore_checked(w));
        EXPECT_EQ(h, g);
    }
    // Whatever the interface leaves is taken back: seeded, stepped, filled,
    // skipped, with a changed multiplier, or never seeded.
    std::vector<double> out(37);
    rng::generator h;
    rng::generator c;
    EXPECT_TRUE(c.restore_checked(h.save()));
    h.set_multiplier(0xFFFFFFF3U);
    EXPECT_TRUE(c.restore_checked(h.save()));
    h.seed(1000U);
    h.next();
    h.fill(out.data(), out.size());
    h.set_multiplier(65539U);
    h.skip(-987654321);
    EXPECT_TRUE(c.restore_checked(h.save()));
    EXPECT_EQ(c, h);
    rng_restore(words{DEFAULT_MULTIPLIER, 0U, 0U}.data());
}

TEST(Version, LibraryMatchesTheHeader) {
    // Compares the version compiled into the library with the header's macro, so a library linked
    // with a header of another version fails here.
    EXPECT_EQ(rng_version(), static_cast<std::uint32_t>(RNG_VERSION));
    EXPECT_EQ(RNG_VERSION_MAJOR, 2);
}

}  // namespace
