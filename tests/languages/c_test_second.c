/* A second translation unit including rng/rng.h, linked into c_test: the
 * header's constants must neither clash between units nor warn where unused. */
#include <rng/rng.h>

double second_unit_next(void);

double second_unit_next(void) { return rng_next(); }
