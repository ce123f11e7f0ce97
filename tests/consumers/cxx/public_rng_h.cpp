// rng/rng.h compiles for a consumer alone, as the first include of a file.
#include <rng/rng.h>
#include <rng/rng.h>  // twice: its guard holds
