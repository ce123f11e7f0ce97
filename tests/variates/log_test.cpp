// The library's own logarithm against MPFR on 10^6 of the arguments the
// variates give it: every odd n below 2^12, the neighbours of each power of
// two and of each table boundary, the top of the range, and random odd n.
// It calls rng::detail::log_grid in the library's own objects, the code the
// variates use. Within 1 ulp is required; the worst case is reported.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "math/log.hpp"

namespace {

std::vector<std::uint32_t> arguments() {
    std::vector<std::uint32_t> n;
    for (std::uint32_t k = 1; k < (1U << 12U); k += 2U) {
        n.push_back(k);
    }
    for (std::uint32_t e = 1; e < 31; ++e) {
        for (std::uint32_t j = 0; j <= 128; ++j) {
            // Table boundaries (m - 1) 128 = j - 1/2, and powers of two.
            const std::uint64_t at = ((std::uint64_t{256} + std::uint64_t{2} * j - 1U) << e) / 256U;
            for (std::int64_t d = -3; d <= 3; ++d) {
                const std::int64_t v = static_cast<std::int64_t>(at) + d;
                if (v > 0 && v < (std::int64_t{1} << 31U) && (v & 1) == 1) {
                    n.push_back(static_cast<std::uint32_t>(v));
                }
            }
        }
    }
    for (std::uint32_t k = 0; k < 4096; ++k) {
        n.push_back(0x7FFFFFFFU - 2U * k);
    }
    std::mt19937 random(20241222U);
    while (n.size() < 1000000U) {
        n.push_back(static_cast<std::uint32_t>(random() >> 1U) | 1U);
    }
    return n;
}

// |library - exact| in units of the last place of the exact value.
double ulp_error(std::uint32_t n, double y) {
    mpfr_t exact;
    mpfr_t diff;
    mpfr_inits2(160, exact, diff, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ui(exact, n, MPFR_RNDN);
    mpfr_div_2ui(exact, exact, 31, MPFR_RNDN);
    mpfr_log(exact, exact, MPFR_RNDN);
    mpfr_sub_d(diff, exact, y, MPFR_RNDN);
    mpfr_abs(diff, diff, MPFR_RNDN);
    const long e = mpfr_get_exp(exact);  // exact = f 2^e, 1/2 <= |f| < 1
    mpfr_mul_2si(diff, diff, 53 - e, MPFR_RNDN);
    const double u = mpfr_get_d(diff, MPFR_RNDN);
    mpfr_clears(exact, diff, static_cast<mpfr_ptr>(nullptr));
    return u;
}

TEST(Log, WithinOneUlpOfMpfrOnAMillionArguments) {
    const std::vector<std::uint32_t> n = arguments();
    ASSERT_GE(n.size(), 1000000U);
    constexpr unsigned parts = 4;
    std::vector<double> worst(parts);
    std::vector<std::uint32_t> worst_n(parts);
    std::vector<std::thread> threads;
    for (unsigned p = 0; p < parts; ++p) {
        threads.emplace_back([&, p] {
            for (std::size_t i = p; i < n.size(); i += parts) {
                const double u = ulp_error(n[i], rng::detail::log_grid(n[i]));
                if (u > worst[p]) {
                    worst[p] = u;
                    worst_n[p] = n[i];
                }
            }
            mpfr_free_cache();
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    const auto at =
        static_cast<std::size_t>(std::max_element(worst.begin(), worst.end()) - worst.begin());
    std::printf("worst error %.4f ulp, at n = %u\n", worst[at], worst_n[at]);
    EXPECT_LT(worst[at], 1.0) << "n = " << worst_n[at];
}

}  // namespace
