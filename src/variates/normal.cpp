// rng_normal and rng_fill_normal: the inverse of the normal distribution
// function at U on one state, by Wichura's algorithm AS 241 (PPND16), with
// the library's own logarithm. U >= 2^-31 keeps sqrt(-ln r) below 4.64, so the
// far-tail branch of AS 241 (beyond 5) is never reached and is left out.
#include "math/log.hpp"
#include "math/sqrt.hpp"
#include "variates/variate.hpp"

namespace rng::detail {

namespace {

// Central region, |q| <= 0.425: z = q A(r) / B(r), r = 0.180625 - q^2.
constexpr double A[8] = {0x1.b18d91e9eef75p+1,  0x1.0a4888b1a436ep+7,  0x1.ece5d2213c0ccp+10,
                         0x1.ad1d8cd4ee71dp+13, 0x1.66c3e869b752ap+15, 0x1.06c1c55b78f20p+16,
                         0x1.052d26b2e45e4p+15, 0x1.39a296f7d925ep+11};
constexpr double B[8] = {0x1.0000000000000p+0,  0x1.5281b386e1ab5p+5,  0x1.5797efdc8b3f7p+9,
                         0x1.512322e75c89fp+12, 0x1.4b772d5d65266p+14, 0x1.3317caa64f4bep+15,
                         0x1.c0e457cb1ae76p+14, 0x1.46a7eca984b69p+12};
// Tail, r = sqrt(-ln(min(U, 1 - U))) - 1.6: |z| = C(r) / D(r).
constexpr double C[8] = {0x1.6c665fde9526ap+0, 0x1.2857748cab19bp+2, 0x1.713f71462256ap+2,
                         0x1.d2ecb1a3d02c4p+1, 0x1.453cc085375b2p+0, 0x1.ef2abb9b85c37p-3,
                         0x1.744eb6c45ec67p-6, 0x1.9615ac0b7ace9p-11};
constexpr double D[8] = {0x1.0000000000000p+0,  0x1.06cefbb46a449p+1, 0x1.ad278e6526633p+0,
                         0x1.61292f23385c9p-1,  0x1.2f5123394f040p-3, 0x1.f207a7eab17bfp-7,
                         0x1.1f18cbfdf2728p-11, 0x1.20d3f686439e4p-30};
constexpr double SPLIT = 0x1.b333333333333p-2;   // 0.425
constexpr double SPLIT2 = 0x1.71eb851eb851fp-3;  // 0.180625
constexpr double SHIFT = 0x1.999999999999ap+0;   // 1.6

// c[7] x^7 + ... + c[0] by Horner's rule, highest coefficient first.
inline double horner(const double (&c)[8], double x) noexcept {
    double y = c[7];
    for (int k = 6; k >= 0; --k) {
        y = y * x + c[k];
    }
    return y;
}

}  // namespace

double normal_of(std::uint32_t word) noexcept {
    const std::uint32_t odd = 2U * word + 1U;  // U = odd * 2^-31
    const double q = static_cast<double>(static_cast<std::int32_t>(odd)) * 0x1p-31 - 0.5;
    if (q >= -SPLIT && q <= SPLIT) {
        const double r = SPLIT2 - q * q;
        return q * horner(A, r) / horner(B, r);
    }
    // min(U, 1 - U) = n * 2^-31 with n odd.
    const std::uint32_t n = q < 0.0 ? odd : 0x80000000U - odd;
    const double r = sqrt_of(-log_grid(n)) - SHIFT;
    const double z = horner(C, r) / horner(D, r);
    return q < 0.0 ? -z : z;
}

namespace {

struct normal : one_word<normal> {
    using result = double;
    static no_parameters prepare(std::uint32_t) noexcept { return {}; }
    static double of(std::uint32_t word, no_parameters) noexcept { return normal_of(word); }
    // The vector kernel of the fill path where there is one.
    static void fill(rng_generator* g, double* out, std::size_t n, no_parameters p) noexcept {
        if (!fill_by_kernel(g, out, n, normal_kernel())) {
            one_word<normal>::fill(g, out, n, p);
        }
    }
};

}  // namespace

}  // namespace rng::detail

RNG_VARIATE(normal, rng::detail::normal)
