/* Fails unless the generator, built under a C-only parent, gives the known
 * draw of the table RNG_KNOWN_ANSWERS. */
#include <rng/rng.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "vectors.h"

int main(void) {
    vectors_record r;
    uint64_t bits;
    double u;
    vectors_find(RNG_KNOWN_ANSWERS, "sequence", "663608941", "1", "1", &r);
    rng_seed(1U);
    u = rng_next();
    memcpy(&bits, &u, sizeof bits);
    if (bits != vectors_hex(&r, 4) || rng_get_state() != vectors_u32(&r, 3)) {
        fprintf(stderr, "consumer: wrong draws from rng::rng\n");
        return 1;
    }
    puts("consumer: a C parent builds and links rng::rng");
    return 0;
}
