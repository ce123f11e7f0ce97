// The AVX2 kernel of the uniform fill: the operations of the uniform fill's
// kernel (src/variates/uniform.cpp) on eight lanes per vector, the product
// held in a register before the sum so that no contraction can fuse them, and
// written with streaming stores past the streaming threshold, so that the
// fill keeps up with the fill of draws.
#include "arithmetic.hpp"
#include "fill/fill.hpp"

#ifdef RNG_HAVE_FILL_AVX2

#include <immintrin.h>

namespace rng::detail {

namespace {

// One value, as the vector lanes compute it.
double uniform_lane(std::uint32_t state, const uniform_lanes& u) noexcept {
    const std::uint32_t odd_word = ((state >> 1U) ^ (state & 2U)) | 1U;  // 2w + 1
    const double odd = static_cast<double>(static_cast<std::int32_t>(odd_word));
    const double product = held(u.scaled * odd);
    double v = u.halved ? 2.0 * (u.lo + product) : u.lo + product;
    v = v >= u.hi ? u.hi_below : v;
    return u.negate ? -v : v;
}

#define RNG_AVX2 __attribute__((target("avx2"), always_inline)) inline

RNG_AVX2 __m256d hold(__m256d v) {
    __asm__("" : "+x"(v));
    return v;
}

struct uniform_constants {
    __m256d lo, scaled, hi, hi_below, two, sign;
};

template <bool Halved, bool Negate>
RNG_AVX2 __m256d values4(__m128i odd_words, const uniform_constants& c) {
    const __m256d odd = _mm256_cvtepi32_pd(odd_words);  // exact
    __m256d v = _mm256_add_pd(c.lo, hold(_mm256_mul_pd(c.scaled, odd)));
    if constexpr (Halved) {
        v = _mm256_mul_pd(c.two, v);
    }
    v = _mm256_blendv_pd(v, c.hi_below, _mm256_cmp_pd(v, c.hi, _CMP_GE_OQ));
    if constexpr (Negate) {
        v = _mm256_xor_pd(v, c.sign);
    }
    return v;
}

template <bool Streaming, bool Halved, bool Negate>
RNG_AVX2 void put8(double* out, __m256i states, const uniform_constants& c) {
    const __m256i odd =
        _mm256_or_si256(_mm256_xor_si256(_mm256_srli_epi32(states, 1),
                                         _mm256_and_si256(states, _mm256_set1_epi32(2))),
                        _mm256_set1_epi32(1));
    const __m256d v0 = values4<Halved, Negate>(_mm256_castsi256_si128(odd), c);
    const __m256d v1 = values4<Halved, Negate>(_mm256_extracti128_si256(odd, 1), c);
    if constexpr (Streaming) {
        _mm256_stream_pd(out, v0);
        _mm256_stream_pd(out + 4, v1);
    } else {
        _mm256_storeu_pd(out, v0);
        _mm256_storeu_pd(out + 4, v1);
    }
}

// out[0..n) for n >= 32, 32 values per block from four vectors of eight
// lanes, each moved on by a^32; the last partial block one at a time.
template <bool Streaming, bool Halved, bool Negate>
__attribute__((target("avx2"))) void uniform_blocks(double* out, std::size_t n, std::uint32_t x,
                                                    std::uint32_t a, const uniform_lanes& u) {
    constexpr std::size_t block = 32;
    const uniform_constants c{_mm256_set1_pd(u.lo), _mm256_set1_pd(u.scaled),
                              _mm256_set1_pd(u.hi), _mm256_set1_pd(u.hi_below),
                              _mm256_set1_pd(2.0),  _mm256_set1_pd(-0.0)};
    alignas(32) std::uint32_t start[8];
    const std::uint32_t a8 = start_lanes(start, x, a);
    const __m256i by8 = _mm256_set1_epi32(static_cast<int>(a8));
    __m256i v0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(start));
    __m256i v1 = _mm256_mullo_epi32(v0, by8);
    __m256i v2 = _mm256_mullo_epi32(v1, by8);
    __m256i v3 = _mm256_mullo_epi32(v2, by8);
    const __m256i advance = _mm256_set1_epi32(static_cast<int>(power(a, block)));
    std::size_t i = 0;
    for (;;) {
        put8<Streaming, Halved, Negate>(out + i, v0, c);
        put8<Streaming, Halved, Negate>(out + i + 8, v1, c);
        put8<Streaming, Halved, Negate>(out + i + 16, v2, c);
        put8<Streaming, Halved, Negate>(out + i + 24, v3, c);
        i += block;
        if (n - i < block) {
            break;
        }
        v0 = _mm256_mullo_epi32(v0, advance);
        v1 = _mm256_mullo_epi32(v1, advance);
        v2 = _mm256_mullo_epi32(v2, advance);
        v3 = _mm256_mullo_epi32(v3, advance);
    }
    if constexpr (Streaming) {
        _mm_sfence();
    }
    x = step(x, power(a, i));
    for (; i < n; ++i) {
        x = step(x, a);
        out[i] = uniform_lane(x, u);
    }
}

template <bool Streaming>
void uniform_blocks_of(double* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                       const uniform_lanes& u) {
    if (u.halved) {
        u.negate ? uniform_blocks<Streaming, true, true>(out, n, x, a, u)
                 : uniform_blocks<Streaming, true, false>(out, n, x, a, u);
    } else {
        u.negate ? uniform_blocks<Streaming, false, true>(out, n, x, a, u)
                 : uniform_blocks<Streaming, false, false>(out, n, x, a, u);
    }
}

// The first index from which out + index is on a 64-byte line (0 when none is).
std::size_t line_head(const double* out, std::size_t n) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(out);
    if (address % sizeof(double) != 0U) {
        return 0;
    }
    const std::size_t head = ((64U - address % 64U) % 64U) / sizeof(double);
    return head <= n ? head : 0;
}

}  // namespace

std::uint32_t uniform_avx2(double* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                           const uniform_lanes& u) noexcept {
    constexpr std::size_t block = 32;
    const std::uint32_t last = step(x, power(a, n));
    const bool streaming = n >= streaming_bytes / sizeof(double);
    const std::size_t head = line_head(out, n);
    std::size_t i = 0;
    for (; i < head; ++i) {
        x = step(x, a);
        out[i] = uniform_lane(x, u);
    }
    if (n - head < block) {
        for (; i < n; ++i) {
            x = step(x, a);
            out[i] = uniform_lane(x, u);
        }
        return last;
    }
    if (streaming && reinterpret_cast<std::uintptr_t>(out + head) % 32U == 0U) {
        uniform_blocks_of<true>(out + head, n - head, x, a, u);
    } else {
        uniform_blocks_of<false>(out + head, n - head, x, a, u);
    }
    return last;
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX2
