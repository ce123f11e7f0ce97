// liba of the two_objects test.
#include "rng/rng.hpp"
#include "two_objects.h"

void liba_seed(std::uint32_t s) noexcept { rng_seed(s); }

double liba_next() noexcept { return rng_next(); }

std::uint32_t liba_state() noexcept { return rng_get_state(); }
