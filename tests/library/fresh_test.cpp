// The generator as the process finds it: no test may seed before this one, so
// it lives alone in its own executable.
#include <gtest/gtest.h>

#include "bits.hpp"
#include "rng/rng.hpp"
#include "vectors.hpp"

TEST(RngAtProgramStart, UnseededDrawsAreZeroThenRestartSeedsWithOne) {
    EXPECT_EQ(rng_get_seed(), 0U);
    EXPECT_EQ(rng_get_state(), 0U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rng_next(), 0.0);
        EXPECT_EQ(rng_get_state(), 0U);
    }
    EXPECT_EQ(rng_get_seed(), 0U);

    rng_restart();
    EXPECT_EQ(rng_get_seed(), 1U);
    EXPECT_EQ(rng_get_state(), 1U);
    // The multiplier in force from the start is the default one.
    EXPECT_EQ(test::bits_of(rng_next()), vectors::find("sequence", {"663608941", "1", "1"}).hex(4));
}
