// rng_uniform and rng_fill_uniform: a + (b - a) U on one state, kept below b.
#include "arithmetic.hpp"

#include <cstring>
#include <limits>

#include "variates/variate.hpp"

namespace rng::detail {

namespace {

bool finite(double x) noexcept { return x - x == 0.0; }

// The largest double below a finite x, from its bit pattern.
double below_of_double(double x) noexcept {
    if (x == 0.0) {
        return -0x1p-1074;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    bits = x > 0.0 ? bits - 1U : bits + 1U;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// The range of a and b, its width by Ops' operations. Finite true for bounds
// known to be finite and unable to make the width overflow (ordinary below):
// the same range without the tests.
template <class Ops, bool Finite = false>
uniform_range uniform_range_in(double a, double b) noexcept {
    uniform_range p{};
    p.invalid = !Finite && (!finite(a) || !finite(b));
    p.equal = !p.invalid && a == b;
    p.negate = a > b;
    p.lo = p.negate ? -a : a;
    p.hi = p.negate ? -b : b;
    if (p.invalid || p.equal) {
        return p;
    }
    p.width = Ops::sub(p.hi, p.lo);
    p.halved = !Finite && !finite(p.width);
    if (p.halved) {
        p.width = Ops::sub(Ops::mul(0.5, p.hi), Ops::mul(0.5, p.lo));
    }
    p.hi_below = below_of_double(p.hi);
    return p;
}

}  // namespace

uniform_range uniform_range_of(double a, double b) noexcept { return uniform_range_in<ieee>(a, b); }

}  // namespace rng::detail

namespace {

double special(const rng::detail::uniform_range& p, double a) noexcept {
    return p.invalid ? std::numeric_limits<double>::quiet_NaN() : a;
}

// uniform_of on the next n states from x, with the range's cases fixed, so
// that the loop has no branch left and vectorises. Returns the last state.
// Clamp false when even the largest U gives a value below hi: the computation
// rounds monotonically in U, so no value then needs the clamp.
template <bool Halved, bool Negate, bool Clamp>
RNG_ALWAYS_INLINE inline std::uint32_t uniform_kernel(
    std::uint32_t x, std::uint32_t a, double* out, std::size_t n,
    const rng::detail::uniform_range& p) noexcept {
    // width * U = (width * 2^-31) * (2w + 1): both products are the same
    // exact number rounded once, as width * 2^-31 is exact for the widths this
    // kernel is given (at least 2^-991), so one multiply per value is saved.
    const double lo = Halved ? 0.5 * p.lo : p.lo;
    const double scaled = p.width * 0x1p-31;
    const double hi = p.hi;
    const double hi_below = p.hi_below;
    const rng::detail::fence f;
    return rng::detail::each_state(x, a, n, [&](std::size_t i, std::uint32_t state) {
        // 2w + 1, with w = (state >> 2) ^ ((state >> 1) & 1).
        const std::uint32_t odd_word = ((state >> 1U) ^ (state & 2U)) | 1U;
        const double odd = static_cast<double>(static_cast<std::int32_t>(odd_word));
        const double product = f.held(scaled * odd);
        double v = Halved ? 2.0 * (lo + product) : lo + product;
        if (Clamp) {
            v = v >= hi ? hi_below : v;
        }
        out[i] = Negate ? -v : v;
    });
}

using kernel = std::uint32_t (*)(std::uint32_t, std::uint32_t, double*, std::size_t,
                                 const rng::detail::uniform_range&) noexcept;

template <bool Halved, bool Negate, bool Clamp>
std::uint32_t uniform_plain(std::uint32_t x, std::uint32_t a, double* out, std::size_t n,
                            const rng::detail::uniform_range& p) noexcept {
    return uniform_kernel<Halved, Negate, Clamp>(x, a, out, n, p);
}

#ifdef RNG_HAVE_FILL_AVX2
template <bool Halved, bool Negate, bool Clamp>
RNG_TARGET_AVX2 std::uint32_t uniform_avx2(std::uint32_t x, std::uint32_t a, double* out,
                                           std::size_t n,
                                           const rng::detail::uniform_range& p) noexcept {
    return uniform_kernel<Halved, Negate, Clamp>(x, a, out, n, p);
}
#endif

template <bool Halved, bool Negate, bool Clamp>
kernel build(bool avx2) noexcept {
#ifdef RNG_HAVE_FILL_AVX2
    if (avx2) {
        return uniform_avx2<Halved, Negate, Clamp>;
    }
#endif
    static_cast<void>(avx2);
    return uniform_plain<Halved, Negate, Clamp>;
}

template <bool Halved, bool Negate>
kernel build(bool avx2, bool clamp) noexcept {
    return clamp ? build<Halved, Negate, true>(avx2) : build<Halved, Negate, false>(avx2);
}

kernel choose_kernel(const rng::detail::uniform_range& p) noexcept {
#ifdef RNG_HAVE_FILL_AVX2
    const bool avx2 = rng::detail::kernels_avx2();
#else
    const bool avx2 = false;
#endif
    // The value of the largest U, 2w + 1 = 2^31 - 1, as the kernel computes it.
    const double lo = p.halved ? 0.5 * p.lo : p.lo;
    const double top = lo + rng::detail::held(p.width * 0x1p-31 * 2147483647.0);
    const bool clamp = (p.halved ? 2.0 * top : top) >= p.hi;
    return p.halved
               ? (p.negate ? build<true, true>(avx2, clamp) : build<true, false>(avx2, clamp))
               : (p.negate ? build<false, true>(avx2, clamp) : build<false, false>(avx2, clamp));
}

}  // namespace

namespace rng::detail {
namespace {

struct uniform : one_word<uniform> {
    // cppcheck-suppress duplInheritedMember ; hides one_word's on purpose
    static constexpr std::size_t parallel_block = min_block_words;
    // cppcheck-suppress duplInheritedMember ; hides one_word's on purpose
    static constexpr bool by_static_rounding = true;
    static uniform_range prepare(std::uint32_t, double a, double b) noexcept {
        return uniform_range_of(a, b);
    }
    // Called with ordinary bounds only (by_static_rounding_with).
    template <class Ops>
    static uniform_range prepare_in(std::uint32_t, double a, double b) noexcept {
        return uniform_range_in<Ops, true>(a, b);
    }
    template <class Ops>
    static double of_in(std::uint32_t word, const uniform_range& p) noexcept {
        // a == b leaves lo = a (a > b is false).
        return p.invalid || p.equal ? special(p, p.lo) : uniform_in<Ops>(word, p);
    }
    static double of(std::uint32_t word, const uniform_range& p) noexcept {
        return of_in<ieee>(word, p);
    }
    static void fill(rng_generator* g, double* out, std::size_t n,
                     const uniform_range& p) noexcept {
        // The fill path's vector kernel where it has one.
        if (!p.invalid && !p.equal && p.width >= 0x1p-991 &&
            fill_uniform_vector(g, out, n,
                                {p.halved ? 0.5 * p.lo : p.lo, p.width * 0x1p-31, p.hi, p.hi_below,
                                 p.halved, p.negate})) {
            return;
        }
        // Past the streaming threshold, block by block through the cache.
        if (fill_through_stream(g, out, n, [&p](rng_generator* h, double* to, std::size_t c) {
                fill(h, to, c, p);
            })) {
            return;
        }
        if (p.invalid || p.equal) {
            const double v = special(p, p.lo);
            for (std::size_t i = 0; i < n; ++i) {
                out[i] = v;
            }
            rng_skip_r(g, static_cast<std::int64_t>(n & 0x3FFFFFFFU));
            return;
        }
        if (p.width < 0x1p-991) {
            // Widths this small, one at a time with the unscaled U.
            for (std::size_t i = 0; i < n; ++i) {
                out[i] = draw(g, p);
            }
            return;
        }
        g->state_ = choose_kernel(p)(g->state_, g->multiplier_, out, n, p);
    }
    // Inexact only, where a and b are 0 or of magnitude in [2^-400, 2^401):
    // then no value overflows, and none is subnormal (every nonzero width,
    // product and sum is at least 2^-483). Read from the bits, before the
    // default environment is set.
    static raises flags(double a, double b) noexcept {
        return ordinary(a) && ordinary(b) ? raises::inexact_only : raises::any;
    }
    // The same bounds leave no operand or result subnormal, nor infinite, nor
    // NaN: nearest's operations compute the value as ieee's would in the
    // default environment.
    static bool by_static_rounding_with(double a, double b) noexcept {
        return ordinary(a) && ordinary(b);
    }

private:
    static bool ordinary(double x) noexcept {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        const std::uint64_t exponent = (bits >> 52U) & 0x7FFU;
        return (bits << 1U) == 0U || (exponent >= 1023U - 400U && exponent < 1023U + 401U);
    }
};

}  // namespace
}  // namespace rng::detail

RNG_VARIATE_WITH_PARALLEL(uniform, double, rng::detail::uniform, (double a, double b), (a, b))
