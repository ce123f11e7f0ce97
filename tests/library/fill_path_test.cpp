// The fill path chosen through RNG_FILL: CTest runs this once for each value
// of a table (see CMakeLists.txt), each in a fresh process, since the choice
// is made once per process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fill_paths.hpp"
#include "rng/rng.hpp"

namespace {

TEST(RngFillPath, ChosenFromTheEnvironmentSilently) {
    testing::internal::CaptureStderr();
    const std::string path = rng_fill_path();
    std::vector<double> filled(1001);
    rng::generator g(7U);
    rng::generator h = g;
    g.fill(filled.data(), filled.size());
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(path, test::expected_fill_path());
    EXPECT_EQ(written, "");
    for (const double d : filled) {
        ASSERT_EQ(d, h.next());
    }
}

}  // namespace
