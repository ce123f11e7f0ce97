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
// With a small threshold a rejection is rare: each group of 32 values is
// written whole once its products show that none was rejected, and compacted
// otherwise. With a large threshold every vector is compacted (a permutation
// from a table of the 256 accept masks). The fill ends on the state of its
// last accepted word: the states after it are not consumed.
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

// A threshold from which more than one group of 32 states in 128 has a
// rejection: every vector is compacted instead.
constexpr std::uint32_t compact_from = (std::uint32_t{1} << 30U) / (128U * 32U);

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

// The next 32 states, in order, in four vectors, and what the lanes need.
struct lanes {
    __m256i v[4];
    __m256i by32;  // a^32 in every lane: moves each vector on by 32 states
    below_constants c;
};

RNG_AVX2 lanes lanes_after(std::uint32_t x, std::uint32_t a, std::uint32_t bound,
                           std::uint32_t threshold) {
    alignas(32) std::uint32_t start[8];
    const std::uint32_t a8 = start_lanes(start, x, a);
    const __m256i by8 = _mm256_set1_epi32(static_cast<int>(a8));
    lanes l{};
    l.v[0] = _mm256_load_si256(reinterpret_cast<const __m256i*>(start));
    l.v[1] = _mm256_mullo_epi32(l.v[0], by8);
    l.v[2] = _mm256_mullo_epi32(l.v[1], by8);
    l.v[3] = _mm256_mullo_epi32(l.v[2], by8);
    l.by32 = _mm256_set1_epi32(static_cast<int>(power(a, 32)));
    const __m256i s = l.v[0];
    l.c.low_bits = _mm256_or_si256(_mm256_and_si256(s, _mm256_set1_epi32(3)),
                                   _mm256_slli_epi32(_mm256_and_si256(s, _mm256_set1_epi32(2)), 1));
    l.c.n = _mm256_set1_epi64x(static_cast<long long>(bound));
    l.c.threshold4 = _mm256_set1_epi32(static_cast<int>(threshold << 2U));
    return l;
}

RNG_AVX2 void advance(lanes& l) {
    for (__m256i& s : l.v) {
        s = _mm256_mullo_epi32(s, l.by32);
    }
}

// Writes the values of the 32 states of v to to[0..32) and moves v on by
// 32 states, if none of them is rejected (Check; with a threshold of 0 none
// is), with streaming stores if Streaming (to is then on 32 bytes); returns
// false, writing nothing and leaving v, otherwise.
template <bool Check, bool Streaming>
RNG_AVX2 bool whole_group(__m256i& v0, __m256i& v1, __m256i& v2, __m256i& v3,
                          const below_constants& c, __m256i by32, std::uint32_t* to) {
    __m256i e0;
    __m256i o0;
    __m256i e1;
    __m256i o1;
    __m256i e2;
    __m256i o2;
    __m256i e3;
    __m256i o3;
    products(v0, c, &e0, &o0);
    products(v1, c, &e1, &o1);
    products(v2, c, &e2, &o2);
    products(v3, c, &e3, &o3);
    const __m256i r0 = values(e0, o0);
    const __m256i r1 = values(e1, o1);
    const __m256i r2 = values(e2, o2);
    const __m256i r3 = values(e3, o3);
    if constexpr (Check) {
        // The low halves sit in the even 32-bit lanes.
        const __m256i low =
            _mm256_min_epu32(_mm256_min_epu32(_mm256_min_epu32(e0, o0), _mm256_min_epu32(e1, o1)),
                             _mm256_min_epu32(_mm256_min_epu32(e2, o2), _mm256_min_epu32(e3, o3)));
        const __m256i ok = _mm256_cmpeq_epi32(_mm256_max_epu32(low, c.threshold4), low);
        if ((_mm256_movemask_ps(_mm256_castsi256_ps(ok)) & 0x55) != 0x55) {
            return false;
        }
    }
    auto* at = reinterpret_cast<__m256i*>(to);
    if constexpr (Streaming) {
        _mm256_stream_si256(at, r0);
        _mm256_stream_si256(at + 1, r1);
        _mm256_stream_si256(at + 2, r2);
        _mm256_stream_si256(at + 3, r3);
    } else {
        _mm256_storeu_si256(at, r0);
        _mm256_storeu_si256(at + 1, r1);
        _mm256_storeu_si256(at + 2, r2);
        _mm256_storeu_si256(at + 3, r3);
    }
    v0 = _mm256_mullo_epi32(v0, by32);
    v1 = _mm256_mullo_epi32(v1, by32);
    v2 = _mm256_mullo_epi32(v2, by32);
    v3 = _mm256_mullo_epi32(v3, by32);
    return true;
}

// Writes the accepted values of the 32 states of l to to[0..32) (only the
// first of them are kept), in order; moves l on and returns their number.
RNG_AVX2 std::size_t compacted_group(lanes& l, std::uint32_t* to) {
    std::size_t done = 0;
    for (const __m256i& eight : l.v) {
        done += put_accepted(to + done, eight, l.c);
    }
    advance(l);
    return done;
}

// Writes out[k..n) (k < n) from the states of l, a vector at a time: the fill
// ends within the vector whose accepted values reach n. Returns the state of
// the last accepted word.
RNG_AVX2 std::uint32_t finish(lanes& l, std::uint32_t* out, std::size_t n, std::size_t k) {
    for (;;) {
        for (const __m256i& eight : l.v) {
            const std::size_t left = n - k;
            if (left > 8) {
                k += put_accepted(out + k, eight, l.c);
                continue;
            }
            alignas(32) std::uint32_t kept[8];
            const std::size_t count = put_accepted(kept, eight, l.c);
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
            products(eight, l.c, &even, &odd);
            unsigned mask = accepted(even, odd, l.c);
            for (std::size_t i = 1; i < take; ++i) {
                mask &= mask - 1U;
            }
            alignas(32) std::uint32_t state[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(state), eight);
            return state[__builtin_ctz(mask)];
        }
        advance(l);
    }
}

// The number of values from at to the next 64-byte line (at most left).
std::size_t line_head(const std::uint32_t* at, std::size_t left) noexcept {
    const std::size_t head =
        ((64U - reinterpret_cast<std::uintptr_t>(at) % 64U) % 64U) / sizeof(std::uint32_t);
    return head < left ? head : left;
}

// For small thresholds: whole groups, a group with a rejection compacted.
// Streaming (out on 4 bytes): whole groups from a 64-byte line on with
// streaming stores, and after a rejection, which moves the values off the
// lines, a few values one at a time up to the next line, and the lanes
// started again there.
template <bool Check, bool Streaming>
__attribute__((target("avx2"))) std::uint32_t below_groups(std::uint32_t* out, std::size_t n,
                                                           std::uint32_t x, std::uint32_t a,
                                                           std::uint32_t bound,
                                                           std::uint32_t threshold) {
    std::size_t k = 0;
    for (;;) {
        if constexpr (Streaming) {
            const std::size_t head = line_head(out + k, n - k);
            x = below_serial(out + k, head, x, a, bound, threshold);
            k += head;
            if (k == n) {
                _mm_sfence();
                return x;
            }
        }
        lanes l = lanes_after(x, a, bound, threshold);
        bool moved = false;
        // Room for 32 and more to write after them.
        while (n - k > 32) {
            __m256i v0 = l.v[0];
            __m256i v1 = l.v[1];
            __m256i v2 = l.v[2];
            __m256i v3 = l.v[3];
            const below_constants c = l.c;
            const __m256i by32 = l.by32;
            while (n - k > 32 && whole_group<Check, Streaming>(v0, v1, v2, v3, c, by32, out + k)) {
                k += 32;
            }
            l.v[0] = v0;
            l.v[1] = v1;
            l.v[2] = v2;
            l.v[3] = v3;
            if (n - k <= 32) {
                break;
            }
            if constexpr (Streaming) {
                // Through a buffer, so that no ordinary store falls on a line
                // that is streamed.
                x = static_cast<std::uint32_t>(_mm256_extract_epi32(l.v[3], 7));
                alignas(32) std::uint32_t kept[32];
                const std::size_t count = compacted_group(l, kept);
                for (std::size_t i = 0; i < count; ++i) {
                    out[k + i] = kept[i];
                }
                k += count;
                moved = true;
                break;
            } else {
                k += compacted_group(l, out + k);
            }
        }
        if (!moved) {
            if constexpr (Streaming) {
                _mm_sfence();
            }
            return finish(l, out, n, k);
        }
    }
}

// For large thresholds: every vector compacted.
__attribute__((target("avx2"))) std::uint32_t below_compacting(std::uint32_t* out, std::size_t n,
                                                               std::uint32_t x, std::uint32_t a,
                                                               std::uint32_t bound,
                                                               std::uint32_t threshold) {
    lanes l = lanes_after(x, a, bound, threshold);
    std::size_t k = 0;
    // Room for 32 and more to write after them.
    while (n - k > 32) {
        for (const __m256i& eight : l.v) {
            k += put_accepted(out + k, eight, l.c);
        }
        advance(l);
    }
    return finish(l, out, n, k);
}

}  // namespace

std::uint32_t below_avx2(std::uint32_t* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                         std::uint32_t bound, std::uint32_t threshold) noexcept {
    if (n < 8) {
        return below_serial(out, n, x, a, bound, threshold);
    }
    const bool streaming = n >= streaming_bytes / sizeof(std::uint32_t) &&
                           reinterpret_cast<std::uintptr_t>(out) % sizeof(std::uint32_t) == 0U;
    if (threshold >= compact_from) {
        if (!streaming) {
            return below_compacting(out, n, x, a, bound, threshold);
        }
        // Through a buffer in the first-level cache, streamed from there.
        constexpr std::size_t chunk = 4096;
        alignas(64) std::uint32_t buffer[chunk];
        for (std::size_t done = 0; done < n;) {
            const std::size_t count = n - done < chunk ? n - done : chunk;
            x = below_compacting(buffer, count, x, a, bound, threshold);
            stream_copy_avx2(out + done, buffer, count * sizeof(std::uint32_t));
            done += count;
        }
        return x;
    }
    if (threshold == 0U) {
        return streaming ? below_groups<false, true>(out, n, x, a, bound, threshold)
                         : below_groups<false, false>(out, n, x, a, bound, threshold);
    }
    return streaming ? below_groups<true, true>(out, n, x, a, bound, threshold)
                     : below_groups<true, false>(out, n, x, a, bound, threshold);
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX2
