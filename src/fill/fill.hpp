// The paths of fill, internal to the library. For n >= 0 and an odd multiplier
// a (the class rule keeps every multiplier odd), each path
//   - fill_<path> writes the draws of the next n states from state x to
//     out[0..n), bit for bit what n calls of rng::detail::next give in the
//     rounding mode in force, and returns the final state;
//   - fill_states_<path> writes the next n states themselves to out[0..n) and
//     returns the final state (out[n - 1] when n > 0).
// out needs only the alignment of its element type. Every path callable in a
// process is declared here, so that a test can call each one directly.
#ifndef RNG_SRC_FILL_FILL_HPP
#define RNG_SRC_FILL_FILL_HPP

#include <cstddef>
#include <cstdint>

#include "arithmetic.hpp"
#include "rng/rng.hpp"

namespace rng::detail {

// Buffers at least this large are written with streaming stores, which skip the
// caches: the values would evict everything else and not be there when read.
// Measured (scripts/benchmark-report, the fill rows by size): a fill repeated
// into one buffer runs faster with ordinary stores while the buffer fits the
// last-level cache, 32 MiB on the machine measured, and equally fast at that
// size; streaming stores are faster beyond (a quarter at 48 MiB). Below it
// the data stay in the cache for the reader. With the AVX2 path's prefetch
// ahead of its ordinary stores (src/fill/avx2.cpp) 32 MiB is still where the
// two meet: ordinary stores 0.15 ns per double at 28 MiB, streaming 0.19, and
// both 0.19 to 0.20 from 32 to 64 MiB, measured in one process side by side.
// The AVX-512 path's stores meet streaming there too: 0.12 to 0.14 ns at 28 MiB
// against 0.20, and 0.19 to 0.20 each from 32 to 40 MiB.
constexpr std::size_t streaming_bytes = std::size_t{32} << 20U;

// a^e mod 2^32 by repeated squaring: a state moves e steps as x * a^e.
inline std::uint32_t power(std::uint32_t a, std::uint64_t e) noexcept {
    std::uint32_t result = 1U;
    while (e != 0U) {
        if ((e & 1U) != 0U) {
            result = step(result, a);
        }
        a = step(a, a);
        e >>= 1U;
    }
    return result;
}

// Sets start[j] to the state of draw j + 1 from state x and returns a^Lanes,
// the step that moves every lane on by one block of Lanes draws.
template <std::size_t Lanes>
inline std::uint32_t start_lanes(std::uint32_t (&start)[Lanes], std::uint32_t x,
                                 std::uint32_t a) noexcept {
    std::uint32_t a_lanes = 1U;  // a^(j + 1), then a^Lanes
    for (std::uint32_t& s : start) {
        a_lanes = step(a_lanes, a);
        s = step(x, a_lanes);
    }
    return a_lanes;
}

// The first index from which out + index is aligned to Boundary bytes, or 0
// when no index up to n is (an address that is not a multiple of the element
// size, such as a double at 4 mod 8 on i686, never reaches a vector boundary).
template <std::size_t Boundary, typename T>
std::size_t aligning_head(const T* out, std::size_t n) noexcept {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(out);
    if (address % sizeof(T) != 0U) {
        return 0;
    }
    const std::size_t head = ((Boundary - address % Boundary) % Boundary) / sizeof(T);
    return head <= n ? head : 0;
}

// Writes the draws out[i..n) one at a time from state x; returns the final state.
inline std::uint32_t fill_serial(double* out, std::size_t i, std::size_t n, std::uint32_t x,
                                 std::uint32_t a) noexcept {
    for (; i < n; ++i) {
        x = step(x, a);
        out[i] = draw_of(x);
    }
    return x;
}

// Writes the states out[i..n) one at a time from state x; returns the final state.
inline std::uint32_t fill_states_serial(std::uint32_t* out, std::size_t i, std::size_t n,
                                        std::uint32_t x, std::uint32_t a) noexcept {
    for (; i < n; ++i) {
        x = step(x, a);
        out[i] = x;
    }
    return x;
}

using fill_function = std::uint32_t (*)(double*, std::size_t, std::uint32_t,
                                        std::uint32_t) noexcept;
using fill_states_function = std::uint32_t (*)(std::uint32_t*, std::size_t, std::uint32_t,
                                               std::uint32_t) noexcept;

// fill and fill_states of the chosen path with streaming stores whatever n
// (the parallel fills, whose blocks together pass the threshold); the
// ordinary path where it has none.
std::uint32_t fill_streaming(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;
std::uint32_t fill_states_streaming(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                    std::uint32_t a) noexcept;

// Copies bytes from to to with streaming stores and publishes them (no
// alignment needed): the chosen path's, nullptr where it has none.
using stream_copy_function = void (*)(void* to, const void* from, std::size_t bytes) noexcept;
stream_copy_function stream_copy() noexcept;

// For a fill that writes ordinary stores: when n elements reach the streaming
// threshold (or always, if forced) and the path streams, calls fill(g, buffer,
// count) block by block into a buffer in the first-level cache and streams
// each block to out, and returns true; returns false, doing nothing,
// otherwise. fill must write what the same calls one by one give, so that the
// blocks equal one fill.
template <class T, class Fill>
bool fill_through_stream(rng_generator* g, T* out, std::size_t n, const Fill& fill,
                         bool force = false) noexcept {
    const stream_copy_function copy = stream_copy();
    if ((!force && n < streaming_bytes / sizeof(T)) || copy == nullptr) {
        return false;
    }
    constexpr std::size_t chunk = 16384 / sizeof(T);
    alignas(64) T buffer[chunk];
    for (std::size_t done = 0; done < n;) {
        const std::size_t count = n - done < chunk ? n - done : chunk;
        fill(g, buffer, count);
        copy(out + done, buffer, count * sizeof(T));
        done += count;
    }
    return true;
}

// The uniform fill's kernel on a state: 2w + 1 = ((state >> 1) ^ (state & 2)) | 1,
// v = lo + scaled * (2w + 1), doubled if halved, hi_below where v >= hi
// (which changes nothing where no value reaches hi), negated if negate
// (src/variates/uniform.cpp holds the reasons).
struct uniform_lanes {
    double lo;
    double scaled;
    double hi;
    double hi_below;
    bool halved;
    bool negate;
};

// Writes the uniform values of the next n states of *g to out[0..n) with the
// chosen path's vector kernel, streaming past the streaming threshold, and
// leaves *g at the last state; returns false, doing nothing, where the path
// has none.
bool fill_uniform_vector(rng_generator* g, double* out, std::size_t n,
                         const uniform_lanes& u) noexcept;

// Writes the below values of bound (1 to 2^32 - 1) and threshold (2^30 mod
// bound, or 0: src/variates/variates.hpp, below_bound_of) from the next
// states of *g to out[0..n) with the chosen path's vector kernel, each value
// taking states until one is accepted, and leaves *g at the state of the last
// accepted word; returns false, doing nothing, where the path has none.
bool fill_below_vector(rng_generator* g, std::uint32_t* out, std::size_t n, std::uint32_t bound,
                       std::uint32_t threshold) noexcept;

// A vector kernel of a variate: out[i] = the variate of states[i] (of its
// word, docs/variates.md) for i < n, bit for bit the portable function's.
using variate_kernel = void (*)(const std::uint32_t* states, double* out, std::size_t n) noexcept;

// The kernels of the path chosen for this process; nullptr on the portable
// path, whose variates are the plain functions of src/variates/.
variate_kernel normal_kernel() noexcept;
variate_kernel exponential_kernel() noexcept;

// Fills out[0..n) with kernel's variates of the next n states of *g, a block
// of states at a time on the chosen fill path, and leaves *g at the last of
// them; returns false, doing nothing, for a null kernel.
bool fill_by_kernel(rng_generator* g, double* out, std::size_t n, variate_kernel kernel) noexcept;

// The path chosen for this process (see rng_fill_path).
std::uint32_t fill(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;
std::uint32_t fill_states(std::uint32_t* out, std::size_t n, std::uint32_t x,
                          std::uint32_t a) noexcept;

// Plain C++ over independent lanes, written for the compiler to vectorise.
std::uint32_t fill_portable(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;
std::uint32_t fill_states_portable(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                   std::uint32_t a) noexcept;

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define RNG_HAVE_FILL_AVX2 1
// AVX2 intrinsics; to be called only where the processor has AVX2.
std::uint32_t fill_avx2(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;
std::uint32_t fill_states_avx2(std::uint32_t* out, std::size_t n, std::uint32_t x,
                               std::uint32_t a) noexcept;
std::uint32_t fill_streaming_avx2(double* out, std::size_t n, std::uint32_t x,
                                  std::uint32_t a) noexcept;
std::uint32_t fill_states_streaming_avx2(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                         std::uint32_t a) noexcept;
void stream_copy_avx2(void* to, const void* from, std::size_t bytes) noexcept;
std::uint32_t uniform_avx2(double* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                           const uniform_lanes& u) noexcept;
// The below values of the states after x (fill_below_vector); returns the
// state of the last accepted word (x for n == 0).
std::uint32_t below_avx2(std::uint32_t* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                         std::uint32_t bound, std::uint32_t threshold) noexcept;
void normal_avx2(const std::uint32_t* states, double* out, std::size_t n) noexcept;
void exponential_avx2(const std::uint32_t* states, double* out, std::size_t n) noexcept;

#define RNG_HAVE_FILL_AVX512 1
// AVX-512F intrinsics for the draws and the states; to be called only where the
// processor has AVX-512F and the system saves its registers. The path's other
// kernels are the AVX2 ones (every such processor has AVX2).
std::uint32_t fill_avx512(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;
std::uint32_t fill_states_avx512(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                 std::uint32_t a) noexcept;
std::uint32_t fill_streaming_avx512(double* out, std::size_t n, std::uint32_t x,
                                    std::uint32_t a) noexcept;
std::uint32_t fill_states_streaming_avx512(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                           std::uint32_t a) noexcept;
#endif

#if defined(__aarch64__) && defined(__ARM_NEON)
#define RNG_HAVE_FILL_NEON 1
// NEON intrinsics; every aarch64 processor has them.
std::uint32_t fill_neon(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;
std::uint32_t fill_states_neon(std::uint32_t* out, std::size_t n, std::uint32_t x,
                               std::uint32_t a) noexcept;
void normal_neon(const std::uint32_t* states, double* out, std::size_t n) noexcept;
void exponential_neon(const std::uint32_t* states, double* out, std::size_t n) noexcept;
#endif

}  // namespace rng::detail

#endif  // RNG_SRC_FILL_FILL_HPP
