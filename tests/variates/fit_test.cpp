// Goodness of fit on fixed seeds, with thresholds that a correct build always
// passes (the numbers are the same on every platform): chi-square with exact
// p-values for rng_below and the 24 orders of a shuffle of four, Kolmogorov-
// Smirnov for the normal and the exponential against their exact
// distribution functions, and the frequency of normal tails beyond 4 and 5.
// Also checks the chi-square helper itself against closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "chi_square.hpp"
#include "rng/rng.hpp"

namespace {

using rng_test::chi_square_uniform;
using rng_test::gamma_q;

constexpr double threshold = 1e-3;
// A multiplier of class 3 with a good spectral test (S_2..S_8 >= 0.42), for
// the statistics of that class; 65539, used elsewhere for exactness, is not.
constexpr std::uint32_t good_class3 = 2891336451U;

TEST(Support, GammaQMatchesClosedForms) {
    for (const double x : {0.01, 0.5, 1.0, 2.0, 7.5, 30.0, 100.0}) {
        EXPECT_NEAR(gamma_q(1.0, x), std::exp(-x), 1e-15 + 1e-13 * std::exp(-x)) << x;
        EXPECT_NEAR(gamma_q(0.5, x), std::erfc(std::sqrt(x)),
                    1e-15 + 1e-13 * std::erfc(std::sqrt(x)))
            << x;
        // Q(3, x) = e^-x (1 + x + x^2 / 2)
        const double q3 = std::exp(-x) * (1.0 + x + 0.5 * x * x);
        EXPECT_NEAR(gamma_q(3.0, x), q3, 1e-15 + 1e-13 * q3) << x;
    }
    // The chi-square critical value for 23 degrees of freedom at 0.001.
    EXPECT_NEAR(rng_test::gamma_q(11.5, 49.728 / 2.0), 0.001, 2e-6);
    const rng_test::chi_square_result flat = chi_square_uniform({100, 100, 100, 100});
    EXPECT_EQ(flat.statistic, 0.0);
    EXPECT_EQ(flat.p, 1.0);
    EXPECT_LT(chi_square_uniform({400, 0, 0, 0}).p, 1e-100);
}

TEST(Fit, BelowIsUniformForSmallAndLargeBounds) {
    struct fit_case {
        std::uint32_t seed, multiplier, n, draws;
    };
    for (const fit_case& c :
         {fit_case{1, DEFAULT_MULTIPLIER, 6, 600000}, fit_case{12345, good_class3, 6, 600000},
          fit_case{99, DEFAULT_MULTIPLIER, 1000, 2000000},
          fit_case{7, good_class3, (1U << 29U) + 1U, 2000000}}) {
        rng::generator g;
        g.set_multiplier(c.multiplier);
        g.seed(c.seed);
        // Large bounds: count results by 1000 equal ranges.
        const std::uint32_t cells = std::min<std::uint32_t>(c.n, 1000U);
        std::vector<std::uint64_t> counts(cells);
        std::vector<std::uint32_t> out(c.draws);
        g.fill_below(out.data(), out.size(), c.n);
        std::vector<double> probability(cells);
        for (std::uint32_t k = 0; k < cells; ++k) {
            const std::uint64_t lo = std::uint64_t{c.n} * k / cells;
            const std::uint64_t hi = std::uint64_t{c.n} * (k + 1U) / cells;
            probability[k] = static_cast<double>(hi - lo) / c.n;
        }
        for (const std::uint32_t r : out) {
            ++counts[static_cast<std::size_t>(std::uint64_t{r} * cells / c.n)];
        }
        const rng_test::chi_square_result x = rng_test::chi_square(counts, probability);
        EXPECT_GT(x.p, threshold) << "n " << c.n << " seed " << c.seed << ": chi-square "
                                  << x.statistic;
    }
}

TEST(Fit, ShuffleOfFourReachesAll24OrdersEquallyOften) {
    for (const std::uint32_t multiplier : {DEFAULT_MULTIPLIER, good_class3}) {
        rng::generator g;
        g.set_multiplier(multiplier);
        g.seed(2024U);
        std::vector<std::uint64_t> counts(24);
        for (int i = 0; i < 240000; ++i) {
            std::array<int, 4> x{0, 1, 2, 3};
            rng::shuffle(x.begin(), x.end(), g);
            ++counts[rng_test::order_rank(x)];
        }
        EXPECT_EQ(std::count(counts.begin(), counts.end(), 0U), 0);
        const rng_test::chi_square_result x = chi_square_uniform(counts);
        EXPECT_GT(x.p, threshold) << "multiplier " << multiplier << ": chi-square " << x.statistic;
    }
}

double normal_cdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

TEST(Fit, NormalAndExponentialFollowTheirDistributionFunctions) {
    for (const std::uint32_t multiplier : {DEFAULT_MULTIPLIER, good_class3}) {
        rng::generator g;
        g.set_multiplier(multiplier);
        g.seed(31337U);
        std::vector<double> z(1000000);
        g.fill_normal(z.data(), z.size());
        const rng_test::ks_result n = rng_test::kolmogorov_smirnov(z, normal_cdf);
        EXPECT_GT(n.p, threshold) << "normal, multiplier " << multiplier << ": D " << n.d;
        double sum = 0.0;
        double squares = 0.0;
        for (const double v : z) {
            sum += v;
            squares += v * v;
        }
        EXPECT_LT(std::fabs(sum / 1e6), 4.0 / 1e3);  // 4 standard errors
        EXPECT_LT(std::fabs(squares / 1e6 - 1.0), 4.0 * std::sqrt(2.0) / 1e3);

        std::vector<double> e(1000000);
        g.fill_exponential(e.data(), e.size());
        const rng_test::ks_result x =
            rng_test::kolmogorov_smirnov(e, [](double v) { return -std::expm1(-v); });
        EXPECT_GT(x.p, threshold) << "exponential, multiplier " << multiplier << ": D " << x.d;
    }
}

// P(X <= k) and P(X >= k) for a Poisson count of mean m, from the helper.
double poisson_at_most(std::uint64_t k, double m) {
    return gamma_q(static_cast<double>(k) + 1.0, m);
}
double poisson_at_least(std::uint64_t k, double m) {
    return k == 0 ? 1.0 : 1.0 - gamma_q(static_cast<double>(k), m);
}

TEST(Fit, NormalTailsBeyondFourAndFiveSigma) {
    rng::generator g(4U);
    std::vector<double> z(1U << 23U);
    std::uint64_t beyond4 = 0;
    std::uint64_t beyond5 = 0;
    for (int round = 0; round < 2; ++round) {
        g.fill_normal(z.data(), z.size());
        for (const double v : z) {
            beyond4 += std::fabs(v) > 4.0 ? 1U : 0U;
            beyond5 += std::fabs(v) > 5.0 ? 1U : 0U;
        }
    }
    const double n = 2.0 * static_cast<double>(z.size());
    for (const auto& [count, sigma] : {std::pair{beyond4, 4.0}, std::pair{beyond5, 5.0}}) {
        const double mean = n * std::erfc(sigma / std::sqrt(2.0));
        EXPECT_GT(poisson_at_most(count, mean), threshold / 2)
            << count << " beyond " << sigma << ", mean " << mean;
        EXPECT_GT(poisson_at_least(count, mean), threshold / 2)
            << count << " beyond " << sigma << ", mean " << mean;
    }
}

}  // namespace
