// A C++ file whose own SCALE and DEFAULT_MULTIPLIER would clash with the short
// names: with RNG_NO_SHORT_NAMES both headers leave them out, and everything
// of rng/rng.hpp still works through the prefixed names.
#define RNG_NO_SHORT_NAMES
enum { SCALE = 3 };
#define DEFAULT_MULTIPLIER 100

#include <gtest/gtest.h>

#include <cstdint>

#include "bits.hpp"
#include "rng/rng.hpp"
#include "vectors.hpp"

namespace {

TEST(ShortNames, LeftOutOnRequest) {
    EXPECT_EQ(SCALE, 3);
    EXPECT_EQ(DEFAULT_MULTIPLIER, 100);
    EXPECT_EQ(test::bits_of(RNG_SCALE), vectors::only("scale").hex(0));
    rng::generator g(1U);
    EXPECT_EQ(g.get_multiplier(), RNG_DEFAULT_MULTIPLIER);
    EXPECT_EQ(test::bits_of(g.next()), vectors::find("sequence", {"663608941", "1", "1"}).hex(4));
}

}  // namespace
