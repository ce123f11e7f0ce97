/* A unit of c_test with names of its own that the short names of rng/rng.h
 * would clash with: RNG_NO_SHORT_NAMES leaves those out, and the prefixed
 * names serve. */
#define RNG_NO_SHORT_NAMES
#define SCALE 100
enum { DEFAULT_MULTIPLIER = 3 };

#include <rng/rng.h>
#include <string.h>

int names_unit_ok(uint32_t multiplier, uint64_t scale_bits);

/* Takes the known default multiplier and bit pattern of the scale. */
int names_unit_ok(uint32_t multiplier, uint64_t scale_bits) {
    const double scale = RNG_SCALE;
    uint64_t b;
    memcpy(&b, &scale, sizeof b);
    return SCALE == 100 && DEFAULT_MULTIPLIER == 3 && RNG_DEFAULT_MULTIPLIER == multiplier &&
           b == scale_bits;
}
