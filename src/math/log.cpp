// ln(n * 2^-31) on the grid of odd n < 2^31. With n = 2^e * m (1 <= m < 2)
// and a table entry c close to 1/m:
//
//   ln(n * 2^-31) = (e - 31) ln 2 - ln c + ln(1 + r),   r = m c - 1,
//
// where m c and r are exact (m has at most 31 significant bits and c at most
// 22, and m c is within 2^-8 of 1), (e - 31) LN2_HI - ln c rounded to 2^-44 is
// exact too, and ln(1 + r) is its Taylor polynomial to degree 8 (|r| < 2^-8 +
// 2^-22, so the first omitted term is below 2^-72). The last sum is split
// exactly (two-sum), so that one rounding remains at the end.
#include "arithmetic.hpp"

#include "math/log.hpp"
#include "rounding.hpp"

#include <cstring>

namespace rng::detail {
namespace {

struct log_entry {
    double c;     // C_j * 2^-22, close to 1 / (1 + j / 128)
    double t_hi;  // -ln(c) rounded to a multiple of 2^-44
    double t_lo;  // -ln(c) - t_hi, rounded to the nearest double
};

#include "tables/log_table.inc"

// Taylor coefficients of ln(1 + r) - r, divided by r^2: -1/2, 1/3, ..., -1/8,
// each the double nearest to it.
constexpr double P2 = -0x1.0000000000000p-1;
constexpr double P3 = 0x1.5555555555555p-2;
constexpr double P4 = -0x1.0000000000000p-2;
constexpr double P5 = 0x1.999999999999ap-3;
constexpr double P6 = -0x1.5555555555555p-3;
constexpr double P7 = 0x1.2492492492492p-3;
constexpr double P8 = -0x1.0000000000000p-3;

}  // namespace

template <class A>
double log_grid_in(std::uint32_t n) noexcept {
    // n is exact as a double; its bit pattern gives e and m.
    const double d = static_cast<double>(n);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    constexpr std::uint64_t mantissa_mask = (std::uint64_t{1} << 52U) - 1U;
    const std::uint64_t mantissa = bits & mantissa_mask;
    int e = static_cast<int>(bits >> 52U) - 1023;
    // j = the nearest of 0..128 to (m - 1) * 128, halves up.
    std::uint64_t j = (mantissa + (std::uint64_t{1} << 44U)) >> 45U;
    std::uint64_t m_bits = (std::uint64_t{1023} << 52U) | mantissa;  // m in [1, 2)
    if (j == 128U) {
        // m is within 2^-8 of 2: use m / 2, close to 1, with the entry c = 1.
        m_bits -= std::uint64_t{1} << 52U;
        e += 1;
        j = 0U;
    }
    double m = 0.0;
    std::memcpy(&m, &m_bits, sizeof m);
    const log_entry& t = LOG_TABLE[j];
    const double k = static_cast<double>(e - 31);

    // Every operation rounded by itself, each product before the sum that
    // takes it (arithmetic.hpp).
    const double r = A::sub(A::mul(m, t.c), 1.0);
    const double a = A::add(A::mul(k, LN2_HI), t.t_hi);
    double poly = A::add(A::mul(P8, r), P7);
    poly = A::add(A::mul(poly, r), P6);
    poly = A::add(A::mul(poly, r), P5);
    poly = A::add(A::mul(poly, r), P4);
    poly = A::add(A::mul(poly, r), P3);
    poly = A::add(A::mul(poly, r), P2);
    const double s = A::add(A::add(A::mul(k, LN2_LO), t.t_lo), A::mul(A::mul(r, r), poly));
    // a + r = hi + lo exactly.
    const double hi = A::add(a, r);
    const double b = A::sub(hi, a);
    const double lo = A::add(A::sub(a, A::sub(hi, b)), A::sub(r, b));
    return A::add(hi, A::add(lo, s));
}

template double log_grid_in<ieee>(std::uint32_t n) noexcept;
#if RNG_STATIC_ROUNDING
template double log_grid_in<nearest>(std::uint32_t n) noexcept;
#endif

double log_grid(std::uint32_t n) noexcept { return log_grid_in<ieee>(n); }

}  // namespace rng::detail
