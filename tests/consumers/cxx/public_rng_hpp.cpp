// rng/rng.hpp compiles for a consumer alone, as the first include of a file.
#include <rng/rng.hpp>
#include <rng/rng.hpp>  // twice: its guard holds
