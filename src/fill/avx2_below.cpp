// The AVX2 kernel of the below fill (docs/variates.md: Lemire's method on the
// word of each state, rejecting while m mod 2^30 < t), eight lanes per
// vector, with no floating point.
//
// Each lane forms M = 4w * n, 32 x 32 -> 64 bits (_mm256_mul_epu32, even and
// odd lanes apart): its high half is m >> 30, the value, and its low half
// 4 (m mod 2^30), accepted when at least 4t. 4w is the state with its three
// low bits replaced by 0, 0 and bit 1 ^ bit 2 of the state: state ^ k, where
// k depends only on the state mod 8, which a step by a^8 never changes
// (a^2 = 1 mod 8 for odd a). So one exclusive or per vector gives 4w.
//
// With a small threshold a rejection is rare: blocks of values are written as
// if none were rejected, and a block that had one is written again keeping
// only the accepted values, in order. With a large threshold every vector is
// compacted (a permutation from a table of the 256 accept masks). The fill
// ends on the state of its last accepted word: the states after it are not
// consumed.
#include "arithmetic.hpp"

#include "fill/fill.hpp"
#include "variates/variates.hpp"

#ifdef RNG_HAVE_FILL_AVX2

#include <immintrin.h>

namespace rng::detail {

namespace {

// For each mask of accepted lanes, the lanes in order (then lane 0) and their
// number.
struct compaction_table {
    std::uint8_t lanes[256][8];
    std::uint8_t count[256];
};

constexpr compaction_table make_compaction_table() noexcept {
    compaction_table t{};
    for (unsigned mask = 0; mask < 256U; ++mask) {
        unsigned k = 0;
        for (unsigned lane = 0; lane < 8U; ++lane) {
            if (((mask >> lane) & 1U) != 0U) {
                t.lanes[mask][k++] = static_cast<std::uint8_t>(lane);
            }
        }
        t.count[mask] = static_cast<std::uint8_t>(k);
    }
    return t;
}

alignas(64) constexpr compaction_table compaction = make_compaction_table();

// Values of one block written as if no state were rejected: 32 lanes times 8.
constexpr std::size_t block = 256;

// A threshold from which a block of the optimistic kind is written again more
// often than one time in 16: every vector is compacted instead.
constexpr std::uint32_t compact_from = (std::uint32_t{1} << 30U) / (16U * block);

#define RNG_AVX2 __attribute__((target("avx2"), always_inline)) inline

struct below_constants {
    __m256i low_bits;    // state ^ 4w, the same in every vector
    __m256i n;           // the bound in the low half of each 64-bit lane
    __m256i threshold4;  // 4t
};

// M = 4w * n of the even lanes (*even) and of the odd lanes (*odd), one per
// 64-bit lane.
RNG_AVX2 void products(__m256i states, const below_constants& c, __m256i* even, __m256i* odd) {
    const __m256i words4 = _mm256_xor_si256(states, c.low_bits);
    *even = _mm256_mul_epu32(words4, c.n);
    *odd = _mm256_mul_epu32(_mm256_srli_epi64(words4, 32), c.n);
}

// The eight values m >> 30, in lane order.
RNG_AVX2 __m256i values(__m256i even, __m256i odd) {
    return _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
}

// Bit j set where lane j is accepted.
RNG_AVX2 unsigned accepted(__m256i even, __m256i odd, const below_constants& c) {
    const __m256i lows = _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
    const __m256i ok = _mm256_cmpeq_epi32(_mm256_max_epu32(lows, c.threshold4), lows);
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(ok)));
}

// The accepted values first, in order.
RNG_AVX2 __m256i compacted(__m256i v, unsigned mask) {
    const __m256i lanes = _mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(compaction.lanes[mask])));
    return _mm256_permutevar8x32_epi32(v, lanes);
}

// Writes the accepted values of one vector of states to out[0..8) (only the
// first of them are kept) and returns their number.
RNG_AVX2 std::size_t put_accepted(std::uint32_t* out, __m256i states, const below_constants& c) {
    __m256i even;
    __m256i odd;
    products(states, c, &even, &odd);
    const unsigned mask = accepted(even, odd, c);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), compacted(values(even, odd), mask));
    return compaction.count[mask];
}

RNG_AVX2 void advance(__m256i (&v)[4], __m256i by) {
    for (__m256i& s : v) {
        s = _mm256_mullo_epi32(s, by);
    }
}

// One value at a time, for the fills too short for the vectors.
std::uint32_t below_serial(std::uint32_t* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                           std::uint32_t bound, std::uint32_t threshold) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t r = 0;
        do {
            x = step(x, a);
        } while (!below_of(word_of(x), bound, threshold, &r));
        out[i] = r;
    }
    return x;
}

// Optimistic: blocks written whole, written again compacted when one of
// their states was rejected (Check: only when the threshold is not 0).
template <bool Optimistic, bool Check>
__attribute__((target("avx2"))) std::uint32_t below_lanes(std::uint32_t* out, std::size_t n,
                                                          std::uint32_t x, std::uint32_t a,
                                                          std::uint32_t bound,
                                                          std::uint32_t threshold) {
    alignas(32) std::uint32_t start[8];
    const std::uint32_t a8 = start_lanes(start, x, a);
    const __m256i by8 = _mm256_set1_epi32(static_cast<int>(a8));
    __m256i v[4];
    v[0] = _mm256_load_si256(reinterpret_cast<const __m256i*>(start));
    v[1] = _mm256_mullo_epi32(v[0], by8);
    v[2] = _mm256_mullo_epi32(v[1], by8);
    v[3] = _mm256_mullo_epi32(v[2], by8);
    const __m256i by32 = _mm256_set1_epi32(static_cast<int>(power(a, 32)));
    const __m256i s = v[0];
    const __m256i low_bits = _mm256_or_si256(
        _mm256_and_si256(s, _mm256_set1_epi32(3)),
        _mm256_slli_epi32(_mm256_and_si256(s, _mm256_set1_epi32(2)), 1));
    const below_constants c{low_bits, _mm256_set1_epi64x(static_cast<long long>(bound)),
                            _mm256_set1_epi32(static_cast<int>(threshold << 2U))};
    std::size_t k = 0;
    if constexpr (Optimistic) {
        while (n - k >= block) {
            const __m256i saved[4] = {v[0], v[1], v[2], v[3]};
            __m256i low_even = _mm256_set1_epi32(-1);
            __m256i low_odd = low_even;
            std::uint32_t last = 0;
            for (std::size_t i = 0; i < block; i += 32) {
                for (std::size_t j = 0; j < 4; ++j) {
                    __m256i even;
                    __m256i odd;
                    products(v[j], c, &even, &odd);
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k + i + 8 * j),
                                        values(even, odd));
                    if constexpr (Check) {
                        low_even = _mm256_min_epu32(low_even, even);
                        low_odd = _mm256_min_epu32(low_odd, odd);
                    }
                }
                if (i + 32 == block) {
                    last = static_cast<std::uint32_t>(_mm256_extract_epi32(v[3], 7));
                }
                advance(v, by32);
            }
            bool rejected = false;
            if constexpr (Check) {
                // The low halves sit in the even 32-bit lanes.
                const __m256i low = _mm256_min_epu32(low_even, low_odd);
                const __m256i ok = _mm256_cmpeq_epi32(_mm256_max_epu32(low, c.threshold4), low);
                rejected = (_mm256_movemask_ps(_mm256_castsi256_ps(ok)) & 0x55) != 0x55;
            }
            if (!rejected) {
                k += block;
                if (k == n) {
                    return last;
                }
                continue;
            }
            // Again, keeping the accepted: fewer than block, so values remain
            // to be written after it, and every state of the block is consumed.
            std::size_t done = k;
            __m256i w[4] = {saved[0], saved[1], saved[2], saved[3]};
            for (std::size_t i = 0; i < block; i += 32) {
                for (const __m256i& states : w) {
                    done += put_accepted(out + done, states, c);
                }
                advance(w, by32);
            }
            k = done;
        }
    } else {
        // Room for 32 and more to write after them.
        while (n - k > 32) {
            for (const __m256i& states : v) {
                k += put_accepted(out + k, states, c);
            }
            advance(v, by32);
        }
    }
    // The last values, a vector at a time: the fill ends within the vector
    // whose accepted values reach n.
    for (;;) {
        for (const __m256i& states : v) {
            const std::size_t left = n - k;
            if (left > 8) {
                k += put_accepted(out + k, states, c);
                continue;
            }
            alignas(32) std::uint32_t kept[8];
            const std::size_t count = put_accepted(kept, states, c);
            const std::size_t take = count < left ? count : left;
            for (std::size_t i = 0; i < take; ++i) {
                out[k + i] = kept[i];
            }
            k += take;
            if (k < n) {
                continue;
            }
            // The state of the take-th accepted lane.
            __m256i even;
            __m256i odd;
            products(states, c, &even, &odd);
            unsigned mask = accepted(even, odd, c);
            for (std::size_t i = 1; i < take; ++i) {
                mask &= mask - 1U;
            }
            alignas(32) std::uint32_t lanes[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), states);
            return lanes[__builtin_ctz(mask)];
        }
        advance(v, by32);
    }
}

}  // namespace

std::uint32_t below_avx2(std::uint32_t* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                         std::uint32_t bound, std::uint32_t threshold) noexcept {
    if (n < 8) {
        return below_serial(out, n, x, a, bound, threshold);
    }
    if (threshold == 0U) {
        return below_lanes<true, false>(out, n, x, a, bound, threshold);
    }
    return threshold < compact_from ? below_lanes<true, true>(out, n, x, a, bound, threshold)
                                    : below_lanes<false, true>(out, n, x, a, bound, threshold);
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX2
