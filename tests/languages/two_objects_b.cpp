// libb of the two_objects test.
#include "rng/rng.hpp"
#include "two_objects.h"

void libb_seed(std::uint32_t s) noexcept { rng_seed(s); }

double libb_next() noexcept { return rng_next(); }

std::uint32_t libb_state() noexcept { return rng_get_state(); }
