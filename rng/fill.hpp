// The paths of fill, internal to the library. Each writes n >= 1 draws of the
// generator (state x, multiplier a) to out[0..n) and returns the final state,
// bit for bit what n steps of rng::detail::next give.
#ifndef RNG_FILL_HPP
#define RNG_FILL_HPP

#include <cstddef>
#include <cstdint>

#include "rng/rng.hpp"

namespace rng::detail {

// Sets start[j] to the state of draw j + 1 from state x and returns a^Lanes,
// the step that moves every lane on by one block of Lanes draws.
template <std::size_t Lanes>
inline std::uint32_t start_lanes(std::uint32_t (&start)[Lanes], std::uint32_t x,
                                 std::uint32_t a) noexcept {
    std::uint32_t power = 1U;
    for (std::uint32_t& s : start) {
        power = step(power, a);
        s = step(x, power);
    }
    return power;
}

// Writes the draws out[i..n) one at a time from state x; returns the final state.
inline std::uint32_t fill_serial(double* out, std::size_t i, std::size_t n, std::uint32_t x,
                                 std::uint32_t a) noexcept {
    for (; i < n; ++i) {
        x = step(x, a);
        out[i] = static_cast<double>(x) * SCALE;
    }
    return x;
}

// The path chosen for this process (see rng_fill_path).
std::uint32_t fill(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;

// Plain C++ over independent lanes, written for the compiler to vectorise.
std::uint32_t fill_portable(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define RNG_HAVE_FILL_AVX2 1
// AVX2 intrinsics; to be called only where the processor has AVX2.
std::uint32_t fill_avx2(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;
#endif

#if defined(__aarch64__) && defined(__ARM_NEON)
#define RNG_HAVE_FILL_NEON 1
// NEON intrinsics; every aarch64 processor has them.
std::uint32_t fill_neon(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept;
#endif

}  // namespace rng::detail

#endif  // RNG_FILL_HPP
