// The AVX-512 path of fill and fill_states, compiled for AVX-512F through a
// function attribute so that the rest of the library stays built for the
// baseline processor. Its other kernels are the AVX2 path's.
//
// Each vector store writes one whole cache line. Measured against the AVX2
// path (scripts/benchmark-report's fills, on a 1 MiB second-level and 32 MiB
// shared last-level cache): in the first-level cache 0.040 ns per double
// against 0.054 (memset 0.044), from 1 to 12 MiB the same with the same
// prefetch, and from 13 to 19 MiB 1.10 to 1.21x memset against 1.17 to 1.35x
// (prefetch_ahead).
#include "arithmetic.hpp"
#include "fill/fill.hpp"

#ifdef RNG_HAVE_FILL_AVX512

#include <immintrin.h>

#define RNG_TARGET_AVX512 __attribute__((target("avx512f")))

namespace rng::detail {

namespace {

// The first index from which out + index is 64-byte aligned, or 0 when none
// is (an address that is not a multiple of the element size, such as a double
// at 4 mod 8 on i686, never reaches a vector boundary).
template <typename T>
std::size_t line_head(const T* out, std::size_t n) noexcept {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(out);
    if (address % sizeof(T) != 0U) {
        return 0;
    }
    const std::size_t head = ((64U - address % 64U) % 64U) / sizeof(T);
    return head <= n ? head : 0;
}

// Sixteen lanes holding the states of draws 1 to 16 from state x; sets *by16
// to a^16.
RNG_TARGET_AVX512 inline __m512i start16(std::uint32_t x, std::uint32_t a, __m512i* by16) {
    alignas(64) std::uint32_t start[16];
    *by16 = _mm512_set1_epi32(static_cast<int>(start_lanes(start, x, a)));
    return _mm512_load_si512(start);
}

// The draws of the eight states of one half (0 low, 1 high) of states: each
// converted to double, exact for every 32-bit value and in every rounding
// mode, then the one rounded multiply. The zero-masked forms with every lane
// selected compile to the plain instructions; GCC 12's headers write the plain
// forms with a value that it then warns is uninitialised.
RNG_TARGET_AVX512 inline __m512d draws8(__m512i states, int half) {
    const __m256i words = half == 0 ? _mm512_maskz_extracti64x4_epi64(0xFF, states, 0)
                                    : _mm512_maskz_extracti64x4_epi64(0xFF, states, 1);
    return _mm512_mul_pd(_mm512_maskz_cvtepu32_pd(0xFF, words), _mm512_set1_pd(SCALE));
}

// The draws of sixteen states in lane order to out[0..16).
template <bool Streaming>
RNG_TARGET_AVX512 inline void put16(double* out, __m512i states) {
    const __m512d lo = draws8(states, 0);
    const __m512d hi = draws8(states, 1);
    if constexpr (Streaming) {
        _mm512_stream_pd(out, lo);
        _mm512_stream_pd(out + 8, hi);
    } else {
        _mm512_storeu_pd(out, lo);
        _mm512_storeu_pd(out + 8, hi);
    }
}

// The first count (below 16) draws of put16, with masked ordinary stores: no
// byte past them is touched.
RNG_TARGET_AVX512 inline void put16_part(double* out, __m512i states, std::size_t count) {
    const __m512d lo = draws8(states, 0);
    const __m512d hi = draws8(states, 1);
    const unsigned low_count = count < 8U ? static_cast<unsigned>(count) : 8U;
    const unsigned high_count = static_cast<unsigned>(count) - low_count;
    _mm512_mask_storeu_pd(out, static_cast<__mmask8>((1U << low_count) - 1U), lo);
    _mm512_mask_storeu_pd(out + 8, static_cast<__mmask8>((1U << high_count) - 1U), hi);
}

// How far ahead of its ordinary stores a fill of the given bytes prefetches,
// 0 for not at all. The stores of a buffer past the second-level cache each
// wait for their line to be read first, and from 1 MiB a prefetch a kilobyte
// ahead overlaps those reads (4 to 12 MiB: 1.09 to 1.11x memset, without
// 1.17 to 1.35x). From 13 MiB the prefetches only slow the stores (13 to 16
// MiB: 1.15 to 1.29x memset at 1 KiB ahead, 1.28 to 1.31x at 16 KiB, without
// 1.10 to 1.13x); measured with the fills of every size in random order.
std::size_t prefetch_ahead(std::size_t bytes) noexcept {
    return bytes >= (std::size_t{1} << 20U) && bytes < (std::size_t{13} << 20U) ? 1024U : 0U;
}

// Writes out[0..n) from state x, 64 draws per block in four vectors of
// sixteen lanes, each advancing by a^64 per block, four multiplies in
// flight; with ahead != 0, each block first asks for the lines ahead doubles
// further on. The last, partial block goes out through masked stores.
template <bool Streaming, bool Prefetch = false>
RNG_TARGET_AVX512 void fill_blocks(double* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                                   std::size_t ahead = 0) {
    constexpr std::size_t block = 64;
    __m512i by16;
    __m512i v0 = start16(x, a, &by16);
    __m512i v1 = _mm512_mullo_epi32(v0, by16);
    __m512i v2 = _mm512_mullo_epi32(v1, by16);
    __m512i v3 = _mm512_mullo_epi32(v2, by16);
    const __m512i advance = _mm512_set1_epi32(static_cast<int>(power(a, block)));
    std::size_t i = 0;
    for (; n - i >= block; i += block) {
        if constexpr (Prefetch) {
            // The block ahead, or this one again near the end of the buffer.
            const double* at = n - i >= ahead + block ? out + i + ahead : out + i;
            for (std::size_t line = 0; line < block; line += 8) {
                _mm_prefetch(reinterpret_cast<const char*>(at + line), _MM_HINT_T0);
            }
        }
        put16<Streaming>(out + i, v0);
        put16<Streaming>(out + i + 16, v1);
        put16<Streaming>(out + i + 32, v2);
        put16<Streaming>(out + i + 48, v3);
        v0 = _mm512_mullo_epi32(v0, advance);
        v1 = _mm512_mullo_epi32(v1, advance);
        v2 = _mm512_mullo_epi32(v2, advance);
        v3 = _mm512_mullo_epi32(v3, advance);
    }
    const __m512i rest[4] = {v0, v1, v2, v3};
    for (const __m512i& v : rest) {
        if (i == n) {
            break;
        }
        const std::size_t count = n - i < 16U ? n - i : 16U;
        put16_part(out + i, v, count);
        i += count;
    }
    if constexpr (Streaming) {
        _mm_sfence();  // streaming stores are weakly ordered: publish them
    }
}

template <bool Streaming>
RNG_TARGET_AVX512 inline void put_words(std::uint32_t* out, __m512i v) {
    if constexpr (Streaming) {
        _mm512_stream_si512(reinterpret_cast<__m512i*>(out), v);
    } else {
        _mm512_storeu_si512(out, v);
    }
}

// Writes the states out[0..n) from state x as fill_blocks does its draws.
template <bool Streaming>
RNG_TARGET_AVX512 void fill_state_blocks(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                         std::uint32_t a) {
    constexpr std::size_t block = 64;
    __m512i by16;
    __m512i v0 = start16(x, a, &by16);
    __m512i v1 = _mm512_mullo_epi32(v0, by16);
    __m512i v2 = _mm512_mullo_epi32(v1, by16);
    __m512i v3 = _mm512_mullo_epi32(v2, by16);
    const __m512i advance = _mm512_set1_epi32(static_cast<int>(power(a, block)));
    std::size_t i = 0;
    for (; n - i >= block; i += block) {
        put_words<Streaming>(out + i, v0);
        put_words<Streaming>(out + i + 16, v1);
        put_words<Streaming>(out + i + 32, v2);
        put_words<Streaming>(out + i + 48, v3);
        v0 = _mm512_mullo_epi32(v0, advance);
        v1 = _mm512_mullo_epi32(v1, advance);
        v2 = _mm512_mullo_epi32(v2, advance);
        v3 = _mm512_mullo_epi32(v3, advance);
    }
    const __m512i rest[4] = {v0, v1, v2, v3};
    for (const __m512i& v : rest) {
        if (i == n) {
            break;
        }
        const std::size_t count = n - i < 16U ? n - i : 16U;
        _mm512_mask_storeu_epi32(out + i, static_cast<__mmask16>((1U << count) - 1U), v);
        i += count;
    }
    if constexpr (Streaming) {
        _mm_sfence();
    }
}

// fill_avx512 with streaming stores or without. Streaming stores need 64-byte
// alignment; reach the boundary one value at a time (at most 15), or store
// ordinarily from an address that cannot reach it.
std::uint32_t fill_draws(double* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                         bool streaming) noexcept {
    const std::size_t head = line_head(out, n);
    streaming = streaming && reinterpret_cast<std::uintptr_t>(out + head) % 64U == 0U;
    x = fill_serial(out, 0, head, x, a);
    const std::size_t ahead = prefetch_ahead(n * sizeof(double)) / sizeof(double);
    if (streaming) {
        fill_blocks<true>(out + head, n - head, x, a);
    } else if (ahead != 0U) {
        fill_blocks<false, true>(out + head, n - head, x, a, ahead);
    } else {
        fill_blocks<false>(out + head, n - head, x, a);
    }
    return step(x, power(a, n - head));
}

std::uint32_t fill_states_words(std::uint32_t* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                                bool streaming) noexcept {
    const std::size_t head = line_head(out, n);
    streaming = streaming && reinterpret_cast<std::uintptr_t>(out + head) % 64U == 0U;
    x = fill_states_serial(out, 0, head, x, a);
    if (streaming) {
        fill_state_blocks<true>(out + head, n - head, x, a);
    } else {
        fill_state_blocks<false>(out + head, n - head, x, a);
    }
    return step(x, power(a, n - head));
}

}  // namespace

std::uint32_t fill_avx512(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept {
    return fill_draws(out, n, x, a, n >= streaming_bytes / sizeof(double));
}

std::uint32_t fill_states_avx512(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                 std::uint32_t a) noexcept {
    return fill_states_words(out, n, x, a, n >= streaming_bytes / sizeof(std::uint32_t));
}

std::uint32_t fill_streaming_avx512(double* out, std::size_t n, std::uint32_t x,
                                    std::uint32_t a) noexcept {
    return fill_draws(out, n, x, a, true);
}

std::uint32_t fill_states_streaming_avx512(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                           std::uint32_t a) noexcept {
    return fill_states_words(out, n, x, a, true);
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX512
