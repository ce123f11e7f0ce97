// The NEON kernels of the normal and the exponential (docs/variates.md), two
// lanes per vector. Each lane does the page's operations in the page's order,
// one IEEE operation per intrinsic: separate vmulq_f64 and vaddq_f64 (never a
// fused vfmaq or vmlaq), each product held in a register before the sum that
// follows (hold), so that no build's contraction can fuse them. sqrt and
// division are the correctly rounded vsqrtq_f64 and vdivq_f64. So every lane
// gives the bits of normal_of and exponential_of.
#include "arithmetic.hpp"
#include "fill/fill.hpp"

#ifdef RNG_HAVE_FILL_NEON

#include <arm_neon.h>

namespace rng::detail {

namespace {

#include "fill/kernel_log_table.inc"

#define RNG_NEON __attribute__((always_inline)) inline

RNG_NEON float64x2_t hold(float64x2_t v) {
    __asm__("" : "+w"(v));
    return v;
}
RNG_NEON float64x2_t mul(float64x2_t x, float64x2_t y) { return hold(vmulq_f64(x, y)); }
RNG_NEON float64x2_t add(float64x2_t x, float64x2_t y) { return vaddq_f64(x, y); }
RNG_NEON float64x2_t sub(float64x2_t x, float64x2_t y) { return vsubq_f64(x, y); }
RNG_NEON float64x2_t constant(double c) { return vdupq_n_f64(c); }
RNG_NEON float64x2_t negate(float64x2_t x) { return vnegq_f64(x); }

RNG_NEON float64x2_t horner(const double (&c)[8], float64x2_t x) {
    float64x2_t y = constant(c[7]);
    for (int k = 6; k >= 0; --k) {
        y = add(mul(y, x), constant(c[k]));
    }
    return y;
}

// 2w + 1 for the words of four states (below 2^31).
RNG_NEON uint32x4_t odd_words(const std::uint32_t* states) {
    const uint32x4_t s = vld1q_u32(states);
    const uint32x4_t w = veorq_u32(vshrq_n_u32(s, 2), vandq_u32(vshrq_n_u32(s, 1), vdupq_n_u32(1)));
    return vorrq_u32(vshlq_n_u32(w, 1), vdupq_n_u32(1));
}

// Lanes 0-1 (low) or 2-3 (high) of four int32 words below 2^31, as doubles (exact).
RNG_NEON float64x2_t low_doubles(uint32x4_t v) {
    return vcvtq_f64_s64(vmovl_s32(vget_low_s32(vreinterpretq_s32_u32(v))));
}
RNG_NEON float64x2_t high_doubles(uint32x4_t v) {
    return vcvtq_f64_s64(vmovl_high_s32(vreinterpretq_s32_u32(v)));
}

// ln(n * 2^-31) for the odd n in [1, 2^31) that d holds exactly: log_grid.
RNG_NEON float64x2_t log_grid2(float64x2_t d) {
    const uint64x2_t bits = vreinterpretq_u64_f64(d);
    const uint64x2_t mantissa = vandq_u64(bits, vdupq_n_u64(0xFFFFFFFFFFFFFULL));
    const uint64x2_t field = vshrq_n_u64(bits, 52);  // e + 1023
    // 0..128, the last with entry 128 of TABLE.
    const uint64x2_t j = vshrq_n_u64(vaddq_u64(mantissa, vdupq_n_u64(1ULL << 44)), 45);
    const float64x2_t m = vreinterpretq_f64_u64(vorrq_u64(mantissa, vdupq_n_u64(1023ULL << 52)));
    // k = e - 31 = field - 1054, exactly: (2^52 + field) - (2^52 + 1054).
    const float64x2_t k =
        sub(vreinterpretq_f64_u64(vorrq_u64(field, vdupq_n_u64(0x4330000000000000ULL))),
            constant(4503599627371550.0));
    const log_entry& e0 = TABLE.entry[vgetq_lane_u64(j, 0)];
    const log_entry& e1 = TABLE.entry[vgetq_lane_u64(j, 1)];
    const float64x2_t pair0 = vld1q_f64(&e0.c);  // {c, t_hi}
    const float64x2_t pair1 = vld1q_f64(&e1.c);
    const float64x2_t c = vzip1q_f64(pair0, pair1);
    const float64x2_t t_hi = vzip2q_f64(pair0, pair1);
    const float64x2_t t_lo = vcombine_f64(vld1_f64(&e0.t_lo), vld1_f64(&e1.t_lo));

    const float64x2_t r = sub(mul(m, c), constant(1.0));
    const float64x2_t a = add(mul(k, constant(LN2_HI)), t_hi);
    float64x2_t poly = constant(-0x1.0000000000000p-3);  // P8, then P7 ... P2
    poly = add(mul(poly, r), constant(0x1.2492492492492p-3));
    poly = add(mul(poly, r), constant(-0x1.5555555555555p-3));
    poly = add(mul(poly, r), constant(0x1.999999999999ap-3));
    poly = add(mul(poly, r), constant(-0x1.0000000000000p-2));
    poly = add(mul(poly, r), constant(0x1.5555555555555p-2));
    poly = add(mul(poly, r), constant(-0x1.0000000000000p-1));
    const float64x2_t s = add(add(mul(k, constant(LN2_LO)), t_lo), mul(mul(r, r), poly));
    const float64x2_t hi = add(a, r);
    const float64x2_t b = sub(hi, a);
    const float64x2_t lo = add(sub(a, sub(hi, b)), sub(r, b));
    return add(hi, add(lo, s));
}

#include "variates/normal_coefficients.inc"

// The central value of two lanes q; sets the lanes outside the central
// region in *tail (all ones).
RNG_NEON float64x2_t central2(float64x2_t odd, uint64x2_t* tail) {
    const float64x2_t q = sub(mul(odd, constant(0x1p-31)), constant(0.5));
    const float64x2_t r = sub(constant(SPLIT2), mul(q, q));
    const uint64x2_t central =
        vandq_u64(vcgeq_f64(q, constant(-SPLIT)), vcleq_f64(q, constant(SPLIT)));
    *tail = vreinterpretq_u64_u32(vmvnq_u32(vreinterpretq_u32_u64(central)));
    return vdivq_f64(mul(q, horner(A, r)), horner(B, r));
}

// Values per pass: the central values of a group are written at once, the
// tail ones (listed without a branch) computed in a second pass, two at a time.
constexpr std::size_t group = 256;

void normal_group(const std::uint32_t* states, double* out, std::size_t n) noexcept {
    std::uint32_t padded[4] = {1U, 1U, 1U, 1U};
    double last[4];
    std::uint32_t tail_index[group + 2];
    std::int32_t tail_n[group + 2];  // min(U, 1 - U) * 2^31, negated where q < 0
    std::size_t tails = 0;
    for (std::size_t i = 0; i < n; i += 4) {
        const std::uint32_t* from = states + i;
        const std::size_t count = n - i < 4 ? n - i : 4;
        if (count < 4) {
            for (std::size_t l = 0; l < count; ++l) {
                padded[l] = states[i + l];
            }
            from = padded;
        }
        const uint32x4_t odd = odd_words(from);
        uint64x2_t tail_low;
        uint64x2_t tail_high;
        const float64x2_t z_low = central2(low_doubles(odd), &tail_low);
        const float64x2_t z_high = central2(high_doubles(odd), &tail_high);
        double* to = count < 4 ? last : out + i;
        vst1q_f64(to, z_low);
        vst1q_f64(to + 2, z_high);
        std::uint32_t o[4];
        vst1q_u32(o, odd);
        const std::uint64_t is_tail[4] = {
            vgetq_lane_u64(tail_low, 0) & 1U, vgetq_lane_u64(tail_low, 1) & 1U,
            vgetq_lane_u64(tail_high, 0) & 1U, vgetq_lane_u64(tail_high, 1) & 1U};
        for (std::size_t l = 0; l < count; ++l) {
            // q < 0 exactly when 2w + 1 < 2^30; there min(U, 1 - U) = U.
            const std::uint32_t v = o[l];
            tail_index[tails] = static_cast<std::uint32_t>(i + l);
            tail_n[tails] = v < (1U << 30U) ? -static_cast<std::int32_t>(v)
                                            : static_cast<std::int32_t>(0x80000000U - v);
            tails += static_cast<std::size_t>(is_tail[l]);
        }
        if (count < 4) {
            for (std::size_t l = 0; l < count; ++l) {
                out[i + l] = last[l];
            }
        }
    }
    if (tails % 2U != 0U) {
        tail_n[tails] = 1;  // a spare lane, not written
    }
    for (std::size_t t = 0; t < tails; t += 2) {
        const int32x2_t signed_n = vld1_s32(tail_n + t);
        const float64x2_t d = vcvtq_f64_s64(vmovl_s32(vabs_s32(signed_n)));
        const float64x2_t r = sub(vsqrtq_f64(negate(log_grid2(d))), constant(SHIFT));
        float64x2_t z = vdivq_f64(horner(C, r), horner(D, r));
        const uint64x2_t sign =
            vshlq_n_u64(vshrq_n_u64(vreinterpretq_u64_s64(vmovl_s32(signed_n)), 63), 63);
        z = vreinterpretq_f64_u64(veorq_u64(vreinterpretq_u64_f64(z), sign));
        out[tail_index[t]] = vgetq_lane_f64(z, 0);
        if (t + 1 < tails) {
            out[tail_index[t + 1]] = vgetq_lane_f64(z, 1);
        }
    }
}

// -ln(1 - U) of four states; 1 - U = (2^31 - (2w + 1)) * 2^-31.
RNG_NEON void exponential4(const std::uint32_t* states, double* out) {
    const uint32x4_t n = vsubq_u32(vdupq_n_u32(0x80000000U), odd_words(states));
    vst1q_f64(out, negate(log_grid2(low_doubles(n))));
    vst1q_f64(out + 2, negate(log_grid2(high_doubles(n))));
}

}  // namespace

void normal_neon(const std::uint32_t* states, double* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; i += group) {
        normal_group(states + i, out + i, n - i < group ? n - i : group);
    }
}

void exponential_neon(const std::uint32_t* states, double* out, std::size_t n) noexcept {
    std::size_t i = 0;
    for (; n - i >= 4; i += 4) {
        exponential4(states + i, out + i);
    }
    if (i < n) {
        std::uint32_t padded[4] = {1U, 1U, 1U, 1U};
        double last[4];
        for (std::size_t l = 0; l < n - i; ++l) {
            padded[l] = states[i + l];
        }
        exponential4(padded, last);
        for (std::size_t l = 0; l < n - i; ++l) {
            out[i + l] = last[l];
        }
    }
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_NEON
