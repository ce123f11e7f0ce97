// rng_normal and rng_fill_normal: the inverse of the normal distribution
// function at U on one state, by Wichura's algorithm AS 241 (PPND16), with
// the library's own logarithm. U >= 2^-31 keeps sqrt(-ln r) below 4.64, so the
// far-tail branch of AS 241 (beyond 5) is never reached and is left out.
#include "arithmetic.hpp"
#include "math/log.hpp"
#include "math/sqrt.hpp"
#include "rounding.hpp"
#include "variates/variate.hpp"

namespace rng::detail {

namespace {

#include "variates/normal_coefficients.inc"

// c[7] x^7 + ... + c[0] by Horner's rule, highest coefficient first.
template <class Ops>
inline double horner(const double (&c)[8], double x) noexcept {
    double y = c[7];
    for (int k = 6; k >= 0; --k) {
        y = Ops::add(Ops::mul(y, x), c[k]);
    }
    return y;
}

}  // namespace

template <class Ops>
double normal_in(std::uint32_t word) noexcept {
    const std::uint32_t odd = 2U * word + 1U;  // U = odd * 2^-31
    // Exact: (odd - 2^30) * 2^-31.
    const double q = held(static_cast<double>(static_cast<std::int32_t>(odd)) * 0x1p-31) - 0.5;
    if (q >= -SPLIT && q <= SPLIT) {
        const double r = Ops::sub(SPLIT2, Ops::mul(q, q));
        return Ops::div(Ops::mul(q, horner<Ops>(A, r)), horner<Ops>(B, r));
    }
    // min(U, 1 - U) = n * 2^-31 with n odd.
    const std::uint32_t n = q < 0.0 ? odd : 0x80000000U - odd;
    const double r = Ops::sub(Ops::sqrt(-log_grid_in<Ops>(n)), SHIFT);
    const double z = Ops::div(horner<Ops>(C, r), horner<Ops>(D, r));
    return q < 0.0 ? -z : z;
}

template double normal_in<ieee>(std::uint32_t word) noexcept;
#if RNG_STATIC_ROUNDING
template double normal_in<nearest>(std::uint32_t word) noexcept;
#endif

double normal_of(std::uint32_t word) noexcept { return normal_in<ieee>(word); }

namespace {

struct normal : one_word<normal> {
    // cppcheck-suppress duplInheritedMember ; hides one_word's on purpose
    static constexpr bool by_static_rounding = true;
    static no_parameters prepare(std::uint32_t) noexcept { return {}; }
    template <class Ops>
    static double of_in(std::uint32_t word, no_parameters) noexcept {
        return normal_in<Ops>(word);
    }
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

RNG_VARIATE(normal, double, rng::detail::normal)
