// The AVX2 path of fill, compiled for AVX2 through a function attribute so that
// the rest of the library stays built for the baseline processor.
#include "rng/fill.hpp"

#ifdef RNG_HAVE_FILL_AVX2

#include <immintrin.h>

namespace rng::detail {

namespace {

// Buffers at least this large are written with streaming stores, which skip the
// caches: the draws would evict everything else and not be there when read.
constexpr std::size_t streaming_bytes = std::size_t{8} << 20U;

// The draws of eight states, written to out[0..8).
template <bool Streaming>
__attribute__((target("avx2"), always_inline)) inline void put8(double* out, __m256i states) {
    // No unsigned conversion in AVX2: flip the top bit to read the state as
    // state - 2^31 in signed form, convert (exact) and add 2^31 back (exact,
    // the sum is an integer below 2^32); then the one rounded multiply.
    const __m256i signed_states = _mm256_xor_si256(states, _mm256_set1_epi32(INT32_MIN));
    const __m256d offset = _mm256_set1_pd(2147483648.0);
    const __m256d scale = _mm256_set1_pd(SCALE);
    const __m256d lo =
        _mm256_add_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(signed_states)), offset);
    const __m256d hi =
        _mm256_add_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(signed_states, 1)), offset);
    if constexpr (Streaming) {
        _mm256_stream_pd(out, _mm256_mul_pd(lo, scale));
        _mm256_stream_pd(out + 4, _mm256_mul_pd(hi, scale));
    } else {
        _mm256_storeu_pd(out, _mm256_mul_pd(lo, scale));
        _mm256_storeu_pd(out + 4, _mm256_mul_pd(hi, scale));
    }
}

// Four vectors of eight lanes: lane j of vector k holds the state of draw
// i + 8k + j, and every lane advances by a^32 per block, so four multiplies are
// in flight at once.
template <bool Streaming>
__attribute__((target("avx2"))) std::uint32_t fill_blocks(double* out, std::size_t n,
                                                          std::uint32_t x, std::uint32_t a,
                                                          std::size_t& done) {
    constexpr std::size_t block = 32;
    alignas(32) std::uint32_t start[block];
    const std::uint32_t power = start_lanes(start, x, a);
    const __m256i advance = _mm256_set1_epi32(static_cast<int>(power));  // a^32
    __m256i v0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(start));
    __m256i v1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(start + 8));
    __m256i v2 = _mm256_load_si256(reinterpret_cast<const __m256i*>(start + 16));
    __m256i v3 = _mm256_load_si256(reinterpret_cast<const __m256i*>(start + 24));
    std::size_t i = 0;
    for (;;) {
        put8<Streaming>(out + i, v0);
        put8<Streaming>(out + i + 8, v1);
        put8<Streaming>(out + i + 16, v2);
        put8<Streaming>(out + i + 24, v3);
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
        _mm_sfence();  // streaming stores are weakly ordered: publish them
    }
    done = i;
    // The last lane holds the state of the last draw written.
    return static_cast<std::uint32_t>(_mm256_extract_epi32(v3, 7));
}

}  // namespace

__attribute__((target("avx2"))) std::uint32_t fill_avx2(double* out, std::size_t n, std::uint32_t x,
                                                        std::uint32_t a) noexcept {
    constexpr std::size_t block = 32;
    std::size_t i = 0;
    if (n * sizeof(double) >= streaming_bytes) {
        // Streaming stores need 32-byte alignment, and whole cache lines of
        // 64 bytes per block of eight draws go out fastest: reach that one
        // draw at a time (out is aligned for a double: at most seven draws).
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(out) % 64U;
        i = offset == 0U ? 0U : (64U - offset) / sizeof(double);
        x = fill_serial(out, 0, i, x, a);
        std::size_t done = 0;
        x = fill_blocks<true>(out + i, n - i, x, a, done);
        i += done;
    } else if (n >= block) {
        x = fill_blocks<false>(out, n, x, a, i);
    }
    return fill_serial(out, i, n, x, a);
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX2
