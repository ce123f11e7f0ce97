// The AVX-512 path of fill and fill_states, compiled for AVX-512F through a
// function attribute so that the rest of the library stays built for the
// baseline processor. Its other kernels are the AVX2 path's.
//
// Each vector store writes one whole cache line. Measured against the AVX2
// path (scripts/benchmark-report's fills, on a 1 MiB second-level and 32 MiB
// shared last-level cache): at 128 KiB, in the second-level cache, 0.035 to
// 0.040 ns per double against 0.054 (memset 0.044); from 1 to 12 MiB the
// same, with the same prefetch; from 13 to 19 MiB 1.10 to 1.21x memset
// against 1.17 to 1.35x (prefetch_ahead).
#include "arithmetic.hpp"
#include "fill/fill.hpp"

#ifdef RNG_HAVE_FILL_AVX512

#include <immintrin.h>

#define RNG_TARGET_AVX512 __attribute__((target("avx512f")))

namespace rng::detail {

namespace {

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

// The sixteen values of states in lane order to out[0..16), or with count
// below 16 only the first count of them, by masked ordinary stores that touch
// no byte past them: draws for double, the states themselves for uint32_t.
template <bool Streaming>
struct put16 {
    RNG_TARGET_AVX512 void operator()(double* out, __m512i states) const {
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
    RNG_TARGET_AVX512 void operator()(double* out, __m512i states, std::size_t count) const {
        const unsigned low_count = count < 8U ? static_cast<unsigned>(count) : 8U;
        const unsigned high_count = static_cast<unsigned>(count) - low_count;
        _mm512_mask_storeu_pd(out, static_cast<__mmask8>((1U << low_count) - 1U),
                              draws8(states, 0));
        _mm512_mask_storeu_pd(out + 8, static_cast<__mmask8>((1U << high_count) - 1U),
                              draws8(states, 1));
    }
    RNG_TARGET_AVX512 void operator()(std::uint32_t* out, __m512i states) const {
        if constexpr (Streaming) {
            _mm512_stream_si512(reinterpret_cast<__m512i*>(out), states);
        } else {
            _mm512_storeu_si512(out, states);
        }
    }
    RNG_TARGET_AVX512 void operator()(std::uint32_t* out, __m512i states, std::size_t count) const {
        _mm512_mask_storeu_epi32(out, static_cast<__mmask16>((1U << count) - 1U), states);
    }
};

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

// Writes the values of the next n states from state x to out[0..n), 64 per
// block in four vectors of sixteen lanes, each advancing by a^64 per block,
// four multiplies in flight; with Prefetch, each block first asks for the
// lines ahead elements further on. The last, partial block goes out through
// masked stores.
template <bool Streaming, bool Prefetch, typename T>
RNG_TARGET_AVX512 void fill_blocks(T* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                                   std::size_t ahead) {
    constexpr std::size_t block = 64;
    constexpr std::size_t per_line = 64 / sizeof(T);
    const put16<Streaming> put;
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
            const T* at = n - i >= ahead + block ? out + i + ahead : out + i;
            for (std::size_t line = 0; line < block; line += per_line) {
                _mm_prefetch(reinterpret_cast<const char*>(at + line), _MM_HINT_T0);
            }
        }
        put(out + i, v0);
        put(out + i + 16, v1);
        put(out + i + 32, v2);
        put(out + i + 48, v3);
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
        put(out + i, v, count);
        i += count;
    }
    if constexpr (Streaming) {
        _mm_sfence();  // streaming stores are weakly ordered: publish them
    }
}

// fill_avx512 (T double) or fill_states_avx512 (T uint32_t) with streaming
// stores or without. Streaming stores need 64-byte alignment; reach the
// boundary one value at a time (at most 15), or store ordinarily from an
// address that cannot reach it. Only draws prefetch, as on the AVX2 path.
template <typename T>
std::uint32_t fill_values(T* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                          bool streaming) noexcept {
    const std::size_t head = aligning_head<64>(out, n);
    streaming = streaming && reinterpret_cast<std::uintptr_t>(out + head) % 64U == 0U;
    std::size_t ahead = 0;
    if constexpr (sizeof(T) == sizeof(double)) {
        x = fill_serial(out, 0, head, x, a);
        ahead = prefetch_ahead(n * sizeof(T)) / sizeof(T);
    } else {
        x = fill_states_serial(out, 0, head, x, a);
    }
    if (streaming) {
        fill_blocks<true, false>(out + head, n - head, x, a, 0);
    } else if (ahead != 0U) {
        fill_blocks<false, true>(out + head, n - head, x, a, ahead);
    } else {
        fill_blocks<false, false>(out + head, n - head, x, a, 0);
    }
    return step(x, power(a, n - head));
}

}  // namespace

std::uint32_t fill_avx512(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept {
    return fill_values(out, n, x, a, n >= streaming_bytes / sizeof(double));
}

std::uint32_t fill_states_avx512(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                 std::uint32_t a) noexcept {
    return fill_values(out, n, x, a, n >= streaming_bytes / sizeof(std::uint32_t));
}

std::uint32_t fill_streaming_avx512(double* out, std::size_t n, std::uint32_t x,
                                    std::uint32_t a) noexcept {
    return fill_values(out, n, x, a, true);
}

std::uint32_t fill_states_streaming_avx512(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                           std::uint32_t a) noexcept {
    return fill_values(out, n, x, a, true);
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX512
