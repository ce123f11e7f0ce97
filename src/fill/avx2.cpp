// The AVX2 path of fill, compiled for AVX2 through a function attribute so that
// the rest of the library stays built for the baseline processor.
#include "arithmetic.hpp"
#include "fill/fill.hpp"

#ifdef RNG_HAVE_FILL_AVX2

#include <immintrin.h>

#include <cstring>

namespace rng::detail {

namespace {

template <bool Streaming>
__attribute__((target("avx2"), always_inline)) inline void put_doubles(double* out, __m256d v) {
    if constexpr (Streaming) {
        _mm256_stream_pd(out, v);
    } else {
        _mm256_storeu_pd(out, v);
    }
}

template <bool Streaming>
__attribute__((target("avx2"), always_inline)) inline void put_words(std::uint32_t* out,
                                                                     __m256i v) {
    if constexpr (Streaming) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(out), v);
    } else {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
    }
}

// The draws of eight nonzero states, written to out[0..8). The states lie in
// the order 0 1 4 5 2 3 6 7, so that interleaving them with 0x43300000 within
// each 128-bit half gives draws 0-3 and 4-7 as 64-bit lanes in order: the
// doubles 2^52 + state. Subtracting 2^52 leaves the state, exactly and never
// -0.0 (the state is not 0), in every rounding mode. The empty asm holds that
// exact value in a register, so that no rewriting of (d - 2^52) * SCALE into
// d * SCALE - 2^52 * SCALE, which rounds twice, can happen whatever the flags.
// Then the one rounded multiply.
template <bool Streaming>
__attribute__((target("avx2"), always_inline)) inline void put8(double* out, __m256i states) {
    const __m256i high = _mm256_set1_epi32(0x43300000);
    const __m256d two52 = _mm256_set1_pd(4503599627370496.0);
    const __m256d scale = _mm256_set1_pd(SCALE);
    __m256d lo = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_unpacklo_epi32(states, high)), two52);
    __m256d hi = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_unpackhi_epi32(states, high)), two52);
    __asm__("" : "+x"(lo), "+x"(hi));
    put_doubles<Streaming>(out, _mm256_mul_pd(lo, scale));
    put_doubles<Streaming>(out + 4, _mm256_mul_pd(hi, scale));
}

// Four vectors of eight lanes: vector k holds the states of draws 8k + 1 to
// 8k + 8 from state x, in the order put8 takes.
struct draw_lanes {
    __m256i v0, v1, v2, v3;
};

__attribute__((target("avx2"), always_inline)) inline draw_lanes start_draw_lanes(std::uint32_t x,
                                                                                  std::uint32_t a) {
    std::uint32_t p[8];          // x * a^(j + 1)
    std::uint32_t a_lanes = 1U;  // a^(j + 1), then a^8
    for (std::uint32_t& s : p) {
        a_lanes = step(a_lanes, a);
        s = step(x, a_lanes);
    }
    const __m256i by8 = _mm256_set1_epi32(static_cast<int>(a_lanes));
    draw_lanes l{};
    l.v0 = _mm256_setr_epi32(static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[4]),
                             static_cast<int>(p[5]), static_cast<int>(p[2]), static_cast<int>(p[3]),
                             static_cast<int>(p[6]), static_cast<int>(p[7]));
    l.v1 = _mm256_mullo_epi32(l.v0, by8);
    l.v2 = _mm256_mullo_epi32(l.v1, by8);
    l.v3 = _mm256_mullo_epi32(l.v2, by8);
    return l;
}

template <bool Streaming>
__attribute__((target("avx2"), always_inline)) inline void put32(double* out, const draw_lanes& l) {
    put8<Streaming>(out, l.v0);
    put8<Streaming>(out + 8, l.v1);
    put8<Streaming>(out + 16, l.v2);
    put8<Streaming>(out + 24, l.v3);
}

// Writes out[0..n) for n >= 32 from the nonzero state x, 32 draws per block;
// every lane advances by a^32 per block, four multiplies in flight. The last,
// partial block starts its lanes afresh and goes through a spare block, so
// that no lane is needed after the loop: they stay in registers. With
// Prefetch, each block first asks for the four cache lines ahead doubles
// further on (prefetch_ahead).
template <bool Streaming, bool Prefetch = false>
__attribute__((target("avx2"))) void fill_blocks(double* out, std::size_t n, std::uint32_t x,
                                                 std::uint32_t a, std::size_t ahead = 0) {
    constexpr std::size_t block = 32;
    draw_lanes l = start_draw_lanes(x, a);
    const __m256i advance = _mm256_set1_epi32(static_cast<int>(power(a, block)));
    std::size_t i = 0;
    for (;;) {
        if constexpr (Prefetch) {
            // The block ahead, or this one again near the end of the buffer.
            const double* at = n - i >= ahead + block ? out + i + ahead : out + i;
            for (std::size_t line = 0; line < block; line += 8) {
                _mm_prefetch(reinterpret_cast<const char*>(at + line), _MM_HINT_T0);
            }
        }
        put32<Streaming>(out + i, l);
        i += block;
        if (n - i < block) {
            break;
        }
        l.v0 = _mm256_mullo_epi32(l.v0, advance);
        l.v1 = _mm256_mullo_epi32(l.v1, advance);
        l.v2 = _mm256_mullo_epi32(l.v2, advance);
        l.v3 = _mm256_mullo_epi32(l.v3, advance);
    }
    if constexpr (Streaming) {
        _mm_sfence();  // streaming stores are weakly ordered: publish them
    }
    if (i < n) {
        alignas(32) double spare[block];
        put32<false>(spare, start_draw_lanes(step(x, power(a, i)), a));
        std::memcpy(out + i, spare, (n - i) * sizeof(double));
    }
}

// Writes the states out[0..n) for n >= 32 from state x, as fill_blocks does:
// four vectors of eight lanes, each advancing by a^32 per block.
template <bool Streaming>
__attribute__((target("avx2"))) void fill_state_blocks(std::uint32_t* out, std::size_t n,
                                                       std::uint32_t x, std::uint32_t a) {
    constexpr std::size_t block = 32;
    alignas(32) std::uint32_t start[8];
    const std::uint32_t a8 = start_lanes(start, x, a);
    const __m256i by8 = _mm256_set1_epi32(static_cast<int>(a8));
    __m256i v0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(start));
    __m256i v1 = _mm256_mullo_epi32(v0, by8);
    __m256i v2 = _mm256_mullo_epi32(v1, by8);
    __m256i v3 = _mm256_mullo_epi32(v2, by8);
    const std::uint32_t a16 = step(a8, a8);
    const __m256i advance = _mm256_set1_epi32(static_cast<int>(step(a16, a16)));  // a^32
    alignas(64) std::uint32_t spare[block];
    std::uint32_t* to = out;
    std::size_t i = 0;
    for (;;) {
        put_words<Streaming>(to, v0);
        put_words<Streaming>(to + 8, v1);
        put_words<Streaming>(to + 16, v2);
        put_words<Streaming>(to + 24, v3);
        i += block;
        if (i >= n) {
            break;
        }
        v0 = _mm256_mullo_epi32(v0, advance);
        v1 = _mm256_mullo_epi32(v1, advance);
        v2 = _mm256_mullo_epi32(v2, advance);
        v3 = _mm256_mullo_epi32(v3, advance);
        to = n - i >= block ? out + i : spare;
    }
    if constexpr (Streaming) {
        _mm_sfence();
    }
    if (i > n) {
        const std::size_t last = i - block;
        // cppcheck-suppress uninitvar ; the last block's stores wrote spare
        std::memcpy(out + last, spare, (n - last) * sizeof(std::uint32_t));
    }
}

}  // namespace

namespace {

// How far ahead of its stores an ordinary-store fill of the given bytes
// prefetches, 0 for not at all. The stores of a buffer past the second-level
// cache each wait for their line to be read first (memset's rep stosb need
// not), and a prefetch some lines ahead overlaps those reads. Measured
// against fills with other distances and without (fill loops side by side in
// one process, interleaved, on a 1 MiB second-level and 32 MiB shared
// last-level cache): below 1 MiB none is faster; 1 KiB ahead is fastest to
// 12 MiB (4 to 12 MiB: 1.05 to 1.15x memset, without: 1.3 to 1.5x); from 14
// MiB, where more of the lines come from memory, 8 to 16 KiB ahead (16 MiB:
// 1.15 to 1.4x memset with the machine's load, without: 1.5 to 1.8x).
std::size_t prefetch_ahead(std::size_t bytes) noexcept {
    if (bytes < (std::size_t{1} << 20U)) {
        return 0;
    }
    return bytes < (std::size_t{14} << 20U) ? 1024U : 16384U;
}

// fill_avx2 with streaming stores or without.
std::uint32_t fill_draws(double* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                         bool streaming) noexcept {
    constexpr std::size_t block = 32;
    if (x == 0U) {
        // Unseeded: every state stays 0. Every other state stays nonzero (a is
        // odd), which the conversion in put8 relies on.
        return fill_serial(out, 0, n, x, a);
    }
    // Streaming stores need 32-byte alignment, and whole cache lines of 64
    // bytes per block of eight draws go out fastest; ordinary stores are
    // fastest from 32 bytes. Reach the boundary one draw at a time (at most
    // seven), or store unaligned from an address that cannot reach it.
    streaming = streaming && reinterpret_cast<std::uintptr_t>(out) % 8U == 0U;
    const std::size_t head = streaming ? aligning_head<64>(out, n) : aligning_head<32>(out, n);
    x = fill_serial(out, 0, head, x, a);
    if (n - head < block) {
        return fill_serial(out, head, n, x, a);
    }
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
    constexpr std::size_t block = 32;
    streaming = streaming && reinterpret_cast<std::uintptr_t>(out) % 4U == 0U;
    const std::size_t head = streaming ? aligning_head<64>(out, n) : aligning_head<32>(out, n);
    x = fill_states_serial(out, 0, head, x, a);
    if (n - head < block) {
        return fill_states_serial(out, head, n, x, a);
    }
    if (streaming) {
        fill_state_blocks<true>(out + head, n - head, x, a);
    } else {
        fill_state_blocks<false>(out + head, n - head, x, a);
    }
    return step(x, power(a, n - head));
}

}  // namespace

std::uint32_t fill_avx2(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept {
    return fill_draws(out, n, x, a, n >= streaming_bytes / sizeof(double));
}

std::uint32_t fill_states_avx2(std::uint32_t* out, std::size_t n, std::uint32_t x,
                               std::uint32_t a) noexcept {
    return fill_states_words(out, n, x, a, n >= streaming_bytes / sizeof(std::uint32_t));
}

std::uint32_t fill_streaming_avx2(double* out, std::size_t n, std::uint32_t x,
                                  std::uint32_t a) noexcept {
    return fill_draws(out, n, x, a, true);
}

std::uint32_t fill_states_streaming_avx2(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                         std::uint32_t a) noexcept {
    return fill_states_words(out, n, x, a, true);
}

__attribute__((target("avx2"))) void stream_copy_avx2(void* to, const void* from,
                                                      std::size_t bytes) noexcept {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    const std::size_t head = (32U - reinterpret_cast<std::uintptr_t>(d) % 32U) % 32U;
    if (bytes < head + 64U) {
        std::memcpy(d, s, bytes);
        return;
    }
    std::memcpy(d, s, head);
    std::size_t i = head;
    // cppcheck-suppress knownConditionTrueFalse ; true on the first pass only
    for (; bytes - i >= 64U; i += 64U) {
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 32));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(d + i), v0);
        _mm256_stream_si256(reinterpret_cast<__m256i*>(d + i + 32), v1);
    }
    _mm_sfence();
    std::memcpy(d + i, s + i, bytes - i);
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_AVX2
