// The two shared objects of the two_objects test, each linking the library:
// liba seeds and draws, libb draws and seeds, each through the process-wide
// rng_* functions as its own code sees them.
#ifndef RNG_TESTS_LANG_TWO_OBJECTS_H
#define RNG_TESTS_LANG_TWO_OBJECTS_H

#include <cstdint>

void liba_seed(std::uint32_t s) noexcept;
double liba_next() noexcept;
std::uint32_t liba_state() noexcept;

void libb_seed(std::uint32_t s) noexcept;
double libb_next() noexcept;
std::uint32_t libb_state() noexcept;

#endif  // RNG_TESTS_LANG_TWO_OBJECTS_H
