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

// j of the page's logarithm for eight odd n in [1, 2^31) (int32 lanes), from
// the bits of n as a float: for n >= 2^24 the low seven bits are cleared first,
// so that the conversion is exact in every rounding mode; j depends only on
// the eight bits below the leading one (docs/variates.md), which the float
// keeps, from bit 16 up for n >= 2^24. Then j = nearest of 0..128 to the top
// 23 bits of m - 1 over 2^16, halves up, as in log_grid.
RNG_AVX2 __m256i log_index8(__m256i n) {
    const __m256i big = _mm256_cmpgt_epi32(n, _mm256_set1_epi32((1 << 24) - 1));
    const __m256i exact = _mm256_andnot_si256(_mm256_and_si256(big, _mm256_set1_epi32(0x7F)), n);
    const __m256i bits = _mm256_castps_si256(_mm256_cvtepi32_ps(exact));
    const __m256i fraction = _mm256_and_si256(bits, _mm256_set1_epi32(0x7FFFFF));
    return _mm256_srli_epi32(_mm256_add_epi32(fraction, _mm256_set1_epi32(1 << 15)), 16);
}

// log_grid in two stages, so that a loop can run the table loads of a block
// of values apart from the polynomials, which would otherwise wait for their
// loads in a chain longer than the processor's window covers: the part of
// the page's operations that needs the table entry (in the page's order), and
// the polynomial and the sums that follow from r, a and s0.
struct log_start {
    __m256d r;   // m c - 1
    __m256d a;   // k LN2_HI + T_hi
    __m256d s0;  // k LN2_LO + T_lo
};

// The first stage of ln(n * 2^-31) for four odd n in [1, 2^31) (int32 lanes)
// whose j (log_index8) are j[0..4).
RNG_AVX2 log_start log_begin4(__m128i n, const std::int32_t* j) {
    const __m256i bits = _mm256_castpd_si256(_mm256_cvtepi32_pd(n));  // exact
    const __m256i mantissa = _mm256_and_si256(bits, _mm256_set1_epi64x(0xFFFFFFFFFFFFF));
    const __m256i field = _mm256_srli_epi64(bits, 52);  // e + 1023
    const __m256d m =
        _mm256_castsi256_pd(_mm256_or_si256(mantissa, _mm256_set1_epi64x(1023LL << 52)));
    // k = e - 31 = field - 1054, exactly: (2^52 + field) - (2^52 + 1054).
    const __m256d k =
        sub(_mm256_castsi256_pd(_mm256_or_si256(field, _mm256_set1_epi64x(0x4330000000000000))),
            constant(4503599627371550.0));
    // The entries (0..128, the last with entry 128 of TABLE) by ordinary
    // loads, which are faster than gathers here: {c, t_hi} of lanes 0 and 2,
    // then 1 and 3, interleaved.
    const log_entry& e0 = TABLE.entry[j[0]];
    const log_entry& e1 = TABLE.entry[j[1]];
    const log_entry& e2 = TABLE.entry[j[2]];
    const log_entry& e3 = TABLE.entry[j[3]];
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

// ln(n * 2^-31) for four odd n in [1, 2^31) (int32 lanes): log_grid. For
// the normal's tail, four values at a time, where the extraction of each
// index (below 2^8: the low 32 bits of its lane, elements 0 and 2, which
// 32-bit x86 extracts as well) is faster than a round through memory.
RNG_AVX2 __m256d log_grid4(__m128i n) {
    const __m256i bits = _mm256_castpd_si256(_mm256_cvtepi32_pd(n));  // exact
    const __m256i mantissa = _mm256_and_si256(bits, _mm256_set1_epi64x(0xFFFFFFFFFFFFF));
    const __m256i j64 =
        _mm256_srli_epi64(_mm256_add_epi64(mantissa, _mm256_set1_epi64x(1LL << 44)), 45);
    const __m128i j01 = _mm256_castsi256_si128(j64);
    const __m128i j23 = _mm256_extracti128_si256(j64, 1);
    const std::int32_t j[4] = {_mm_cvtsi128_si32(j01), _mm_extract_epi32(j01, 2),
                               _mm_cvtsi128_si32(j23), _mm_extract_epi32(j23, 2)};
    return log_end4(log_begin4(n, j));
}

RNG_AVX2 __m256d negate(__m256d x) { return _mm256_xor_pd(x, constant(-0.0)); }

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

namespace {

// The exponential of a block of states in three passes, each a loop of
// independent short chains: n = 2^31 - (2w + 1) (1 - U = n * 2^-31) and the
// table index of eight states at a time; the table loads and first stage of
// four at a time; the polynomials and sums of four vectors in lockstep.
constexpr std::size_t exponential_block = 128;

// The n and j (log_index8) of eight states. 2w + 1 = ((state >> 1) ^ (state
// & 2)) | 1, and n = 2^31 - (2w + 1) = (2w + 1) ^ 0x7FFFFFFE: no borrow, as
// 2w + 1 < 2^31 and its bit 0 is set.
RNG_AVX2 void exponential_index8(const std::uint32_t* states, std::int32_t* n, std::int32_t* j) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(states));
    const __m256i odd = _mm256_or_si256(
        _mm256_xor_si256(_mm256_srli_epi32(s, 1), _mm256_and_si256(s, _mm256_set1_epi32(2))),
        _mm256_set1_epi32(1));
    const __m256i v = _mm256_xor_si256(odd, _mm256_set1_epi32(0x7FFFFFFE));
    _mm256_store_si256(reinterpret_cast<__m256i*>(n), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(j), log_index8(v));
}

// -ln(1 - U) = -log_grid(n) of four vectors from their first stages.
RNG_AVX2 void exponential_end16(const log_start* l, double* out) {
    constexpr std::size_t vectors = 4;
    __m256d poly[vectors];
    for (__m256d& p : poly) {
        p = constant(-0x1.0000000000000p-3);  // P8
    }
    constexpr double P[6] = {0x1.2492492492492p-3,  -0x1.5555555555555p-3, 0x1.999999999999ap-3,
                             -0x1.0000000000000p-2, 0x1.5555555555555p-2,  -0x1.0000000000000p-1};
    for (const double p : P) {  // P7 ... P2
        for (std::size_t v = 0; v < vectors; ++v) {
            poly[v] = add(mul(poly[v], l[v].r), constant(p));
        }
    }
    for (std::size_t v = 0; v < vectors; ++v) {
        const __m256d r = l[v].r;
        const __m256d a = l[v].a;
        const __m256d s = add(l[v].s0, mul(mul(r, r), poly[v]));
        const __m256d hi = add(a, r);
        const __m256d b = sub(hi, a);
        const __m256d lo = add(sub(a, sub(hi, b)), sub(r, b));
        _mm256_storeu_pd(out + 4 * v, negate(add(hi, add(lo, s))));
    }
}

// The exponentials of states[0..n) for n <= exponential_block: states past n
// are taken as 1 and their values not written.
__attribute__((target("avx2"))) void exponential_group(const std::uint32_t* states, double* out,
                                                       std::size_t n) {
    constexpr std::size_t block = exponential_block;
    alignas(32) std::int32_t odd_n[block];
    alignas(32) std::int32_t j[block];
    log_start l[block / 4];
    std::size_t rounded = n;  // n up to a whole number of 16 values
    if (n == block) {
        for (std::size_t i = 0; i < block; i += 8) {
            exponential_index8(states + i, odd_n + i, j + i);
        }
    } else {
        alignas(32) std::uint32_t padded[block];
        for (std::size_t i = 0; i < n; ++i) {
            padded[i] = states[i];
        }
        rounded = (n + 15U) / 16U * 16U;
        for (std::size_t i = n; i < rounded; ++i) {
            padded[i] = 1U;
        }
        for (std::size_t i = 0; i < rounded; i += 8) {
            exponential_index8(padded + i, odd_n + i, j + i);
        }
    }
    for (std::size_t i = 0; i < rounded; i += 4) {
        l[i / 4] = log_begin4(_mm_load_si128(reinterpret_cast<const __m128i*>(odd_n + i)), j + i);
    }
    if (n == block) {
        for (std::size_t i = 0; i < block; i += 16) {
            exponential_end16(l + i / 4, out + i);
        }
    } else {
        alignas(32) double last[block];
        for (std::size_t i = 0; i < rounded; i += 16) {
            exponential_end16(l + i / 4, last + i);
        }
        for (std::size_t i = 0; i < n; ++i) {
            // cppcheck-suppress uninitvar ; exponential_end16 wrote last[0..rounded)
            out[i] = last[i];
        }
    }
}

}  // namespace

void exponential_avx2(const std::uint32_t* states, double* out, std::size_t n) noexcept {
    for (std::size_t i = 0; i < n; i += exponential_block) {
        exponential_group(states + i, out + i,
                          n - i < exponential_block ? n - i : exponential_block);
    }
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX2
