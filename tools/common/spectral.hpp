// The spectral test of a multiplier of the Lehmer generator modulo 2^K, as
// rng-spectral prints it. Shared by that program and the JavaScript package's
// WebAssembly build, so that both show the same figures from the same code.
// Needs a compiler with 128-bit integers (__int128).
#ifndef RNG_TOOLS_COMMON_SPECTRAL_HPP
#define RNG_TOOLS_COMMON_SPECTRAL_HPP

#include <cstdint>
#include <string>

namespace spectral {

// The report for multiplier A (made 3 or 5 mod 8 by the library's class rule,
// then taken mod 2^modulus_bits) and modulus_bits in 8..32: a header line
// naming the multiplier used and the lattice modulus M, a column header, one
// line per t = 2..8 with nu_t^2 (exact), nu_t, 1/nu_t and S_t, and the line of
// the smallest S_t; each line ends with a newline. modulus_bits outside 8..32
// is the caller's error.
std::string report(std::uint32_t multiplier, int modulus_bits);

}  // namespace spectral

#endif
