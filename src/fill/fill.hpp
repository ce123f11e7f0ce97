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
constexpr std::size_t streaming_bytes = std::size_t{8} << 20U;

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
void normal_avx2(const std::uint32_t* states, double* out, std::size_t n) noexcept;
void exponential_avx2(const std::uint32_t* states, double* out, std::size_t n) noexcept;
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
