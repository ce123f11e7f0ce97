// rng::generator under the standard library's own algorithms, built once with
// libstdc++ and once with libc++ (which build their results from opposite
// ends of each output): std::shuffle of four items reaches all 24 orders with
// a chi-square p above 0.001, and 10^6 coin flips of
// std::uniform_int_distribution(0, 1) are neither constant nor periodic with a
// period of 2^16 or less. A program of its own (no GoogleTest, which is built
// for one library only); exits 1 after naming each failed check.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "chi_square.hpp"
#include "rng/rng.hpp"

namespace {

int failures = 0;
// Class 3, with a good spectral test (S_2..S_8 >= 0.42).
constexpr std::uint32_t good_class3 = 2891336451U;

void check(bool ok, const char* what, double value) {
    std::printf("%s %s (%g)\n", ok ? "ok  " : "FAIL", what, value);
    failures += ok ? 0 : 1;
}

}  // namespace

int main() {
    for (const std::uint32_t multiplier : {DEFAULT_MULTIPLIER, good_class3}) {
        rng::generator g;
        g.set_multiplier(multiplier);
        g.seed(1U);
        std::vector<std::uint64_t> counts(24);
        for (int i = 0; i < 240000; ++i) {
            std::array<int, 4> x{0, 1, 2, 3};
            std::shuffle(x.begin(), x.end(), g);
            ++counts[rng_test::order_rank(x)];
        }
        const auto reached = static_cast<double>(24 - std::count(counts.begin(), counts.end(), 0U));
        check(reached == 24.0, "std::shuffle of 4 reaches all 24 orders", reached);
        check(rng_test::chi_square_uniform(counts).p > 1e-3,
              "std::shuffle of 4: chi-square p > 0.001", rng_test::chi_square_uniform(counts).p);

        std::uniform_int_distribution<int> coin(0, 1);
        std::vector<unsigned char> flips(1000000);
        for (unsigned char& f : flips) {
            f = static_cast<unsigned char>(coin(g));
        }
        const auto ones = static_cast<double>(std::count(flips.begin(), flips.end(), 1));
        check(ones > 0 && ones < 1e6, "coin flips are not constant", ones);
        std::size_t periodic = 0;
        for (std::size_t p = 1; p <= (1U << 16U); ++p) {
            bool same = true;
            for (std::size_t i = 0; i + p < flips.size() && same; ++i) {
                same = flips[i] == flips[i + p];
            }
            periodic = same ? p : periodic;
            if (same) {
                break;
            }
        }
        check(periodic == 0, "coin flips have no period of 2^16 or less",
              static_cast<double>(periodic));
    }
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
