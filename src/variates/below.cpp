// rng_below and rng_fill_below: Lemire's multiply-and-reject method on the 30
// varying bits of each state.
#include "arithmetic.hpp"
#include "variates/variate.hpp"

#ifdef RNG_HAVE_FILL_AVX2
#include <immintrin.h>
#endif

namespace {

// Accepts or rejects states[*used..count), writing results to out[*done..n);
// stops when either runs out. Returns the last state used, or x if none.
std::uint32_t below_block(const std::uint32_t* states, std::size_t count, std::size_t* used,
                          std::uint32_t* out, std::size_t n, std::size_t* done,
                          const rng::detail::below_bound& bound, std::uint32_t x) noexcept {
    std::size_t i = *used;
    std::size_t k = *done;
    while (i < count && k < n) {
        x = states[i++];
        std::uint32_t r = 0;
        const bool accepted =
            rng::detail::below_of(rng::detail::word_of(x), bound.n, bound.threshold, &r);
        out[k] = r;  // kept only if accepted: k < n here
        k += accepted ? 1U : 0U;
    }
    *used = i;
    *done = k;
    return x;
}

// Results of the next count states from x, as if none were rejected; sets
// *last to the last state and returns whether a state was rejected. Without
// the compaction the loop vectorises, and with small bounds a rejection is
// rare (2^30 mod n in 2^30), so blocks mostly end here.
RNG_ALWAYS_INLINE inline bool below_kernel(std::uint32_t x, std::uint32_t a, std::uint32_t* out,
                                           std::size_t count, std::uint32_t n,
                                           std::uint32_t threshold, std::uint32_t* last) noexcept {
    std::uint32_t rejected = 0;
    *last = rng::detail::each_state(x, a, count, [&](std::size_t i, std::uint32_t state) {
        const std::uint64_t m = std::uint64_t{rng::detail::word_of(state)} * n;
        out[i] = static_cast<std::uint32_t>(m >> 30U);
        rejected |= static_cast<std::uint32_t>(m & 0x3FFFFFFFU) < threshold ? 1U : 0U;
    });
    return rejected != 0U;
}

using kernel = bool (*)(std::uint32_t, std::uint32_t, std::uint32_t*, std::size_t, std::uint32_t,
                        std::uint32_t, std::uint32_t*) noexcept;

bool below_plain(std::uint32_t x, std::uint32_t a, std::uint32_t* out, std::size_t count,
                 std::uint32_t n, std::uint32_t threshold, std::uint32_t* last) noexcept {
    return below_kernel(x, a, out, count, n, threshold, last);
}

#ifdef RNG_HAVE_FILL_AVX2
// One register of eight states: their results, and the lanes whose low
// product is below the threshold. The products w * n of the even and the odd
// lanes are formed apart (32 x 32 -> 64 bits) and put back together.
RNG_TARGET_AVX2 inline __m256i below8(__m256i states, __m256i n, __m256i threshold,
                                      __m256i* rejected) noexcept {
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i low30 = _mm256_set1_epi64x(0x3FFFFFFF);
    const __m256i words = _mm256_xor_si256(_mm256_srli_epi32(states, 2),
                                           _mm256_and_si256(_mm256_srli_epi32(states, 1), one));
    const __m256i even = _mm256_mul_epu32(words, n);
    const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(words, 32), n);
    const __m256i results = _mm256_blend_epi32(
        _mm256_srli_epi64(even, 30), _mm256_slli_epi64(_mm256_srli_epi64(odd, 30), 32), 0xAA);
    const __m256i lows = _mm256_blend_epi32(
        _mm256_and_si256(even, low30), _mm256_slli_epi64(_mm256_and_si256(odd, low30), 32), 0xAA);
    // Both below 2^30, so the signed comparison is the unsigned one.
    *rejected = _mm256_or_si256(*rejected, _mm256_cmpgt_epi32(threshold, lows));
    return results;
}

// below_kernel with AVX2 intrinsics: 32 lanes of states in four registers,
// each moved on by a^32.
RNG_TARGET_AVX2 bool below_avx2(std::uint32_t x, std::uint32_t a, std::uint32_t* out,
                                std::size_t count, std::uint32_t n, std::uint32_t threshold,
                                std::uint32_t* last) noexcept {
    constexpr std::size_t lanes = 32;
    if (count < lanes) {
        return below_kernel(x, a, out, count, n, threshold, last);
    }
    std::uint32_t start[lanes];
    std::uint32_t power = 1U;
    for (std::uint32_t& v : start) {
        power = rng::detail::step(power, a);
        v = rng::detail::step(x, power);
    }
    __m256i s[4];
    for (std::size_t k = 0; k < 4; ++k) {
        s[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start + 8 * k));
    }
    const __m256i step32 = _mm256_set1_epi32(static_cast<int>(power));
    const __m256i nn = _mm256_set1_epi64x(static_cast<long long>(n));
    const __m256i t = _mm256_set1_epi32(static_cast<int>(threshold));
    __m256i rejected = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        for (std::size_t k = 0; k < 4; ++k) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8 * k),
                                below8(s[k], nn, t, &rejected));
        }
        x = static_cast<std::uint32_t>(_mm256_extract_epi32(s[3], 7));
        for (__m256i& v : s) {
            v = _mm256_mullo_epi32(v, step32);
        }
    }
    std::uint32_t tail_last = x;
    const bool tail_rejected = below_kernel(x, a, out + i, count - i, n, threshold, &tail_last);
    *last = tail_last;
    return tail_rejected || _mm256_testz_si256(rejected, rejected) == 0;
}
#endif

kernel choose_kernel() noexcept {
#ifdef RNG_HAVE_FILL_AVX2
    if (rng::detail::kernels_avx2()) {
        return below_avx2;
    }
#endif
    return below_plain;
}

}  // namespace

namespace rng::detail {
namespace {

struct below {
    static below_bound prepare(std::uint32_t state, std::uint32_t bound) noexcept {
        return below_bound_of(bound, state);
    }
    // One step, and one more for each rejected state.
    static std::uint32_t draw(rng_generator* g, const below_bound& b) noexcept {
        std::uint32_t r = 0;
        do {
            g->state_ = step(g->state_, g->multiplier_);
        } while (!below_of(word_of(g->state_), b.n, b.threshold, &r));
        return r;
    }
    static void fill(rng_generator* g, std::uint32_t* out, std::size_t n,
                     const below_bound& b) noexcept {
        // Past the streaming threshold, block by block through the cache.
        if (fill_through_stream(
                g, out, n,
                [&b](rng_generator* h, std::uint32_t* to, std::size_t c) { fill(h, to, c, b); })) {
            return;
        }
        const kernel k = choose_kernel();
        // n is at most 2^32 - 1 here (0 counts as 1).
        const auto n32 = static_cast<std::uint32_t>(b.n);
        std::uint32_t buffer[block];
        std::size_t done = 0;
        std::uint32_t x = g->state_;
        while (done < n) {
            // Enough states for what is left if nothing is rejected; rejections
            // take more blocks.
            const std::size_t left = n - done;
            const std::size_t count = left < block ? left : block;
            std::uint32_t last = x;
            if (!k(x, g->multiplier_, out + done, count, n32, b.threshold, &last)) {
                done += count;
                x = last;
            } else {
                // Again, one state at a time, keeping only the accepted.
                states(buffer, count, x, g->multiplier_);
                std::size_t used = 0;
                x = below_block(buffer, count, &used, out, n, &done, b, x);
            }
        }
        g->state_ = x;
    }
};

}  // namespace
}  // namespace rng::detail

RNG_VARIATE_WITH(below, std::uint32_t, rng::detail::below, (std::uint32_t bound), (bound))
