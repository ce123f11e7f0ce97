// Goodness of fit for tests: the chi-square statistic of counts against
// expected probabilities, with its exact p-value from the regularized upper
// incomplete gamma function Q(k/2, x/2), and the Kolmogorov-Smirnov statistic
// with its asymptotic p-value. Test support only: uses <cmath>.
#ifndef RNG_TESTS_SUPPORT_CHI_SQUARE_HPP
#define RNG_TESTS_SUPPORT_CHI_SQUARE_HPP

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace rng_test {

// Q(s, x) = Gamma(s, x) / Gamma(s) for s > 0, x >= 0: the series of P for
// x < s + 1, else Lentz's continued fraction, each to full double accuracy.
inline double gamma_q(double s, double x) {
    if (x <= 0.0) {
        return 1.0;
    }
    // cppcheck-suppress invalidFunctionArg ; x > 0 here
    const double log_front = s * std::log(x) - x - std::lgamma(s);
    if (x < s + 1.0) {
        double term = 1.0 / s;
        double sum = term;
        for (int n = 1; n < 100000 && std::fabs(term) > std::fabs(sum) * 1e-17; ++n) {
            term *= x / (s + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(log_front);
    }
    constexpr double tiny = 1e-300;
    double b = x + 1.0 - s;
    double c = 1.0 / tiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < 100000; ++i) {
        const double an = -i * (i - s);
        b += 2.0;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1.0 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < 1e-17) {
            break;
        }
    }
    return std::exp(log_front) * h;
}

// (cppcheck sees these used only where the header is included.)
struct chi_square_result {
    // cppcheck-suppress unusedStructMember
    double statistic;
    // cppcheck-suppress unusedStructMember
    std::size_t degrees;  // cells - 1
    // cppcheck-suppress unusedStructMember
    double p;  // probability of a statistic at least this large
};

// counts[i] observed against probability[i] (summing to 1) of each cell.
inline chi_square_result chi_square(const std::vector<std::uint64_t>& counts,
                                    const std::vector<double>& probability) {
    const double total =
        std::accumulate(counts.begin(), counts.end(), 0.0,
                        [](double t, std::uint64_t c) { return t + static_cast<double>(c); });
    double x = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double e = total * probability[i];
        const double d = static_cast<double>(counts[i]) - e;
        x += d * d / e;
    }
    const std::size_t k = counts.size() - 1;
    return {x, k, gamma_q(0.5 * static_cast<double>(k), 0.5 * x)};
}

// The same, with every cell equally likely.
inline chi_square_result chi_square_uniform(const std::vector<std::uint64_t>& counts) {
    return chi_square(counts,
                      std::vector<double>(counts.size(), 1.0 / static_cast<double>(counts.size())));
}

// Kolmogorov-Smirnov: D = sup |F_n - F| of the sample against the CDF, and
// P(sqrt(n) D >= observed) from Kolmogorov's limit distribution (with
// Stephens' correction for finite n).
struct ks_result {
    // cppcheck-suppress unusedStructMember
    double d;
    // cppcheck-suppress unusedStructMember
    double p;
};

template <class Cdf>
ks_result kolmogorov_smirnov(std::vector<double> sample, Cdf cdf) {
    std::sort(sample.begin(), sample.end());
    const double n = static_cast<double>(sample.size());
    double d = 0.0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const double f = cdf(sample[i]);
        d = std::max({d, f - static_cast<double>(i) / n, static_cast<double>(i + 1) / n - f});
    }
    const double t = (std::sqrt(n) + 0.12 + 0.11 / std::sqrt(n)) * d;
    double p = 0.0;
    for (int k = 1; k < 200; ++k) {
        const double term = std::exp(-2.0 * k * k * t * t);
        p += (k % 2 == 1 ? 2.0 : -2.0) * term;
        if (term < 1e-18) {
            break;
        }
    }
    return {d, std::min(1.0, std::max(0.0, p))};
}

// The rank in [0, n!) of an order of n distinct values, by the factorial
// number system: the cell of a shuffle's result.
template <class Array>
std::size_t order_rank(const Array& x) {
    std::size_t rank = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        std::size_t smaller = 0;
        for (std::size_t m = k + 1; m < x.size(); ++m) {
            smaller += x[m] < x[k] ? 1U : 0U;
        }
        rank = rank * (x.size() - k) + smaller;
    }
    return rank;
}

}  // namespace rng_test

#endif  // RNG_TESTS_SUPPORT_CHI_SQUARE_HPP
