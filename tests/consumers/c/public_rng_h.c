/* rng/rng.h compiles for a C consumer alone, as the first include of a file. */
#include <rng/rng.h>
#include <rng/rng.h> /* twice: its guard holds */

typedef int rng_public_rng_h; /* a translation unit must not be empty */
