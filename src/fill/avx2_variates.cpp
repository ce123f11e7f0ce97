// The AVX2 kernels of the normal and the exponential (docs/variates.md), four
// lanes per vector. Each lane does the page's operations in the page's order,
// one IEEE operation per intrinsic: products are held in a register before
// the sum that follows (hold), so that no contraction into a fused
// multiply-add can happen even where a build enables FMA, and the target is
// AVX2 alone. sqrt and division are the correctly rounded vsqrtpd and
// vdivpd. So every lane gives the bits of normal_of and exponential_of.
#include "arithmetic.hpp"
#include "fill/fill.hpp"

#ifdef RNG_HAVE_FILL_AVX2

#include <immintrin.h>

namespace rng::detail {

namespace {

#include "fill/kernel_log_table.inc"

#define RNG_AVX2 __attribute__((target("avx2"), always_inline)) inline

RNG_AVX2 __m256d hold(__m256d v) {
    __asm__("" : "+x"(v));
    return v;
}
RNG_AVX2 __m256d mul(__m256d x, __m256d y) { return hold(_mm256_mul_pd(x, y)); }
RNG_AVX2 __m256d add(__m256d x, __m256d y) { return _mm256_add_pd(x, y); }
RNG_AVX2 __m256d sub(__m256d x, __m256d y) { return _mm256_sub_pd(x, y); }
RNG_AVX2 __m256d constant(double c) { return _mm256_set1_pd(c); }

// c[7] x^7 + ... + c[0] by Horner's rule, highest coefficient first.
RNG_AVX2 __m256d horner(const double (&c)[8], __m256d x) {
    __m256d y = constant(c[7]);
    for (int k = 6; k >= 0; --k) {
        y = add(mul(y, x), constant(c[k]));
    }
    return y;
}

// 2w + 1 for the words of four states, as int32 lanes (below 2^31).
RNG_AVX2 __m128i odd_words(const std::uint32_t* states) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(states));
    const __m128i w =
        _mm_xor_si128(_mm_srli_epi32(s, 2), _mm_and_si128(_mm_srli_epi32(s, 1), _mm_set1_epi32(1)));
    return _mm_or_si128(_mm_slli_epi32(w, 1), _mm_set1_epi32(1));
}

// log_grid in two stages, so that a loop can start the table loads of the
// next values before it finishes the current ones: the part of the page's
// operations that needs the table entry (their order unchanged), and the
// polynomial and the sums that follow from r, a and s0.
struct log_start {
    __m256d r;   // m c - 1
    __m256d a;   // k LN2_HI + T_hi
    __m256d s0;  // k LN2_LO + T_lo
};

// The first stage of ln(n * 2^-31) for four odd n in [1, 2^31) (int32 lanes).
RNG_AVX2 log_start log_begin4(__m128i n) {
    const __m256i bits = _mm256_castpd_si256(_mm256_cvtepi32_pd(n));  // exact
    const __m256i mantissa = _mm256_and_si256(bits, _mm256_set1_epi64x(0xFFFFFFFFFFFFF));
    const __m256i field = _mm256_srli_epi64(bits, 52);  // e + 1023
    // 0..128, the last with entry 128 of TABLE.
    const __m256i j =
        _mm256_srli_epi64(_mm256_add_epi64(mantissa, _mm256_set1_epi64x(1LL << 44)), 45);
    const __m256d m =
        _mm256_castsi256_pd(_mm256_or_si256(mantissa, _mm256_set1_epi64x(1023LL << 52)));
    // k = e - 31 = field - 1054, exactly: (2^52 + field) - (2^52 + 1054).
    const __m256d k =
        sub(_mm256_castsi256_pd(_mm256_or_si256(field, _mm256_set1_epi64x(0x4330000000000000))),
            constant(4503599627371550.0));
    // The entries by ordinary loads, which are faster than gathers here:
    // {c, t_hi} of lanes 0 and 2, then 1 and 3, interleaved.
    const __m128i j01 = _mm256_castsi256_si128(j);
    const __m128i j23 = _mm256_extracti128_si256(j, 1);
    // Each index is below 2^8: the low 32 bits of its lane (elements 0 and 2),
    // which 32-bit x86 extracts as well.
    const log_entry& e0 = TABLE.entry[static_cast<std::uint32_t>(_mm_cvtsi128_si32(j01))];
    const log_entry& e1 = TABLE.entry[static_cast<std::uint32_t>(_mm_extract_epi32(j01, 2))];
    const log_entry& e2 = TABLE.entry[static_cast<std::uint32_t>(_mm_cvtsi128_si32(j23))];
    const log_entry& e3 = TABLE.entry[static_cast<std::uint32_t>(_mm_extract_epi32(j23, 2))];
    const __m256d even = _mm256_set_m128d(_mm_loadu_pd(&e2.c), _mm_loadu_pd(&e0.c));
    const __m256d odd = _mm256_set_m128d(_mm_loadu_pd(&e3.c), _mm_loadu_pd(&e1.c));
    const __m256d c = _mm256_unpacklo_pd(even, odd);
    const __m256d t_hi = _mm256_unpackhi_pd(even, odd);
    const __m256d t_lo = _mm256_set_pd(e3.t_lo, e2.t_lo, e1.t_lo, e0.t_lo);
    return {sub(mul(m, c), constant(1.0)), add(mul(k, constant(LN2_HI)), t_hi),
            add(mul(k, constant(LN2_LO)), t_lo)};
}

// The second stage: log_grid of the values log_begin4 started.
RNG_AVX2 __m256d log_end4(const log_start& l) {
    const __m256d r = l.r;
    __m256d poly = constant(-0x1.0000000000000p-3);  // P8, then P7 ... P2
    poly = add(mul(poly, r), constant(0x1.2492492492492p-3));
    poly = add(mul(poly, r), constant(-0x1.5555555555555p-3));
    poly = add(mul(poly, r), constant(0x1.999999999999ap-3));
    poly = add(mul(poly, r), constant(-0x1.0000000000000p-2));
    poly = add(mul(poly, r), constant(0x1.5555555555555p-2));
    poly = add(mul(poly, r), constant(-0x1.0000000000000p-1));
    const __m256d s = add(l.s0, mul(mul(r, r), poly));
    const __m256d hi = add(l.a, r);
    const __m256d b = sub(hi, l.a);
    const __m256d lo = add(sub(l.a, sub(hi, b)), sub(r, b));
    return add(hi, add(lo, s));
}

// ln(n * 2^-31) for four odd n in [1, 2^31) (int32 lanes): log_grid.
RNG_AVX2 __m256d log_grid4(__m128i n) { return log_end4(log_begin4(n)); }

RNG_AVX2 __m256d negate(__m256d x) { return _mm256_xor_pd(x, constant(-0.0)); }

// The first stage of -ln(1 - U) of four states; 1 - U = (2^31 - (2w + 1)) * 2^-31.
RNG_AVX2 log_start exponential_begin4(const std::uint32_t* states) {
    return log_begin4(_mm_sub_epi32(_mm_set1_epi32(INT32_MIN), odd_words(states)));
}

// -ln(1 - U) from its first stage.
RNG_AVX2 __m256d exponential_end4(const log_start& l) { return negate(log_end4(l)); }

#include "variates/normal_coefficients.inc"

// Values per pass: the central values of a group are written at once, the
// tail ones packed (without a branch, which would be mispredicted for about
// half the vectors) and computed in a second pass four at a time.
constexpr std::size_t group = 256;

// pack[m]: the lane numbers of the set bits of m, lowest first, for
// vpermilps: it moves the tail lanes of a vector to its front.
struct pack_table {
    alignas(16) std::int32_t lanes[16][4];
};
constexpr pack_table make_pack_table() {
    pack_table t{};
    for (int m = 0; m < 16; ++m) {
        int k = 0;
        for (int l = 0; l < 4; ++l) {
            if (((m >> l) & 1) != 0) {
                t.lanes[m][k++] = l;
            }
        }
        for (; k < 4; ++k) {
            t.lanes[m][k] = 0;
        }
    }
    return t;
}
constexpr pack_table pack = make_pack_table();

RNG_AVX2 __m128i pack_lanes(__m128i v, unsigned mask) {
    const __m128i order = _mm_load_si128(reinterpret_cast<const __m128i*>(pack.lanes[mask]));
    return _mm_castps_si128(_mm_permutevar_ps(_mm_castsi128_ps(v), order));
}

// The normals of states[0..n) for n <= group.
__attribute__((target("avx2"))) void normal_group(const std::uint32_t* states, double* out,
                                                  std::size_t n) {
    alignas(32) std::uint32_t padded[4] = {1U, 1U, 1U, 1U};
    alignas(32) double last[4];
    alignas(16) std::int32_t tail_index[group + 4];
    // min(U, 1 - U) * 2^31 (odd), negated where q < 0 (there it is U).
    alignas(16) std::int32_t tail_n[group + 4];
    std::size_t tails = 0;
    for (std::size_t i = 0; i < n; i += 4) {
        const std::uint32_t* from = states + i;
        unsigned valid = 15U;
        if (n - i < 4) {
            for (std::size_t l = 0; l < n - i; ++l) {
                padded[l] = states[i + l];
            }
            from = padded;
            valid = (1U << (n - i)) - 1U;
        }
        const __m128i odd = odd_words(from);
        const __m256d q = sub(mul(_mm256_cvtepi32_pd(odd), constant(0x1p-31)), constant(0.5));
        const __m256d r = sub(constant(SPLIT2), mul(q, q));
        const __m256d z = _mm256_div_pd(mul(q, horner(A, r)), horner(B, r));
        const __m256d central = _mm256_and_pd(_mm256_cmp_pd(q, constant(-SPLIT), _CMP_GE_OQ),
                                              _mm256_cmp_pd(q, constant(SPLIT), _CMP_LE_OQ));
        const unsigned tail = static_cast<unsigned>(~_mm256_movemask_pd(central)) & valid;
        if (valid != 15U) {
            _mm256_store_pd(last, z);
            for (std::size_t l = 0; l < n - i; ++l) {
                out[i + l] = last[l];
            }
        } else {
            _mm256_storeu_pd(out + i, z);
        }
        // q < 0 exactly when 2w + 1 < 2^30.
        const __m128i below = _mm_cmplt_epi32(odd, _mm_set1_epi32(1 << 30));
        const __m128i signed_n = _mm_blendv_epi8(_mm_sub_epi32(_mm_set1_epi32(INT32_MIN), odd),
                                                 _mm_sub_epi32(_mm_setzero_si128(), odd), below);
        const __m128i index =
            _mm_add_epi32(_mm_set1_epi32(static_cast<int>(i)), _mm_setr_epi32(0, 1, 2, 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tail_n + tails), pack_lanes(signed_n, tail));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tail_index + tails), pack_lanes(index, tail));
        tails += static_cast<std::size_t>(__builtin_popcount(tail));
    }
    for (std::size_t t = tails; t % 4U != 0U; ++t) {
        tail_n[t] = 1;  // a spare lane, not written
    }
    for (std::size_t t = 0; t < tails; t += 4) {
        const __m128i signed_n = _mm_load_si128(reinterpret_cast<const __m128i*>(tail_n + t));
        const __m256d r =
            sub(_mm256_sqrt_pd(negate(log_grid4(_mm_abs_epi32(signed_n)))), constant(SHIFT));
        __m256d z = _mm256_div_pd(horner(C, r), horner(D, r));
        const __m256d sign = _mm256_castsi256_pd(
            _mm256_slli_epi64(_mm256_cvtepi32_epi64(_mm_srai_epi32(signed_n, 31)), 63));
        z = _mm256_xor_pd(z, sign);
        alignas(32) double v[4];
        _mm256_store_pd(v, z);
        const std::size_t count = tails - t < 4 ? tails - t : 4;
        // cppcheck-suppress knownConditionTrueFalse ; count >= 1 here
        for (std::size_t l = 0; l < count; ++l) {
            out[tail_index[t + l]] = v[l];
        }
    }
}

}  // namespace

void normal_avx2(const std::uint32_t* states, double* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; i += group) {
        normal_group(states + i, out + i, n - i < group ? n - i : group);
    }
}

// Eight values per pass, software-pipelined: the table loads of the next
// eight overlap the polynomials of the current ones, which would otherwise
// wait for their loads in a chain longer than the processor's window covers.
__attribute__((target("avx2"))) void exponential_avx2(const std::uint32_t* states, double* out,
                                                      std::size_t n) noexcept {
    std::size_t i = 0;
    if (n >= 8) {
        log_start p0 = exponential_begin4(states);
        log_start p1 = exponential_begin4(states + 4);
        for (; n - i >= 16; i += 8) {
            const log_start q0 = exponential_begin4(states + i + 8);
            const log_start q1 = exponential_begin4(states + i + 12);
            _mm256_storeu_pd(out + i, exponential_end4(p0));
            _mm256_storeu_pd(out + i + 4, exponential_end4(p1));
            p0 = q0;
            p1 = q1;
        }
        _mm256_storeu_pd(out + i, exponential_end4(p0));
        _mm256_storeu_pd(out + i + 4, exponential_end4(p1));
        i += 8;
    }
    if (i < n) {
        alignas(32) std::uint32_t padded[8] = {1U, 1U, 1U, 1U, 1U, 1U, 1U, 1U};
        alignas(32) double last[8];
        for (std::size_t l = 0; l < n - i; ++l) {
            padded[l] = states[i + l];
        }
        _mm256_store_pd(last, exponential_end4(exponential_begin4(padded)));
        _mm256_store_pd(last + 4, exponential_end4(exponential_begin4(padded + 4)));
        for (std::size_t l = 0; l < n - i; ++l) {
            out[i + l] = last[l];
        }
    }
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX2
