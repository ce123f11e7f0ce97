/* rng/version.h compiles for a C consumer alone, as the first include of a file. */
#include <rng/version.h>
#include <rng/version.h> /* twice: its guard holds */

typedef int rng_public_version_h; /* a translation unit must not be empty */
