// The demonstration's logic, kept apart from main so that it runs under test
// with any clock reading and any output stream.
#ifndef RNG_DEMO_DEMO_HPP
#define RNG_DEMO_DEMO_HPP

#include <cstdint>
#include <ctime>
#include <ostream>

// Rolls a die of `faces` faces with exactly one draw of the generator and
// returns 0 to faces - 1 for faces >= 1. For faces == 0 the draw is still
// consumed and the result is 0; a negative count gives a value in
// faces + 1 to 0, the same formula with its sign.
std::int32_t dice(std::int32_t faces) noexcept;

// The seed for a clock reading: the reading modulo 2^32, so the failure value
// (clock_t)-1 becomes 4294967295.
std::uint32_t seed_from_clock(std::clock_t reading) noexcept;

// One run of the demonstration: seeds the generator from `reading`, then writes
// "alpha = <draw>" and "dice: <1..6> points" to `out`, each line ended with
// std::endl. Returns false if `out` failed to take the output.
bool run_demo(std::clock_t reading, std::ostream& out);

#endif  // RNG_DEMO_DEMO_HPP
