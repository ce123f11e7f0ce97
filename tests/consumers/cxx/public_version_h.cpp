// rng/version.h compiles for a consumer alone, as the first include of a file.
#include <rng/version.h>
#include <rng/version.h>  // twice: its guard holds
static_assert(RNG_VERSION >= 20000, "rng/version.h gives the version");
