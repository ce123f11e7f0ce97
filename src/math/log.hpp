// The library's own logarithm, internal to the library. Defined on the grid
// the variates draw from, the numbers n * 2^-31 for odd n in [1, 2^31), with
// basic IEEE binary64 operations only (docs/variates.md gives every step).
#ifndef RNG_SRC_MATH_LOG_HPP
#define RNG_SRC_MATH_LOG_HPP

#include <cstdint>

namespace rng::detail {

struct ieee;
struct nearest;

// ln(n * 2^-31) for odd n in [1, 2^31): in [-31 ln 2, 0), within 1 ulp of the
// exact value, and increasing in n. Compiled in the library with contraction
// off, so no caller's flags reach it. A's operations (rounding.hpp) compute
// it: ieee or, where static rounding runs, nearest, the same bits; no operand
// or result of any of them is subnormal.
template <class A>
double log_grid_in(std::uint32_t n) noexcept;
double log_grid(std::uint32_t n) noexcept;

}  // namespace rng::detail

#endif  // RNG_SRC_MATH_LOG_HPP
