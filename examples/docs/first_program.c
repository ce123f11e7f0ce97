#include <inttypes.h>
#include <rng/rng.h>
#include <stdio.h>

int main(void) {
    rng_generator g = RNG_GENERATOR_INIT; /* or rng_init_r(&g) */
    rng_seed_r(&g, 1);
    printf("%.17g\n", rng_next_r(&g));               /* 0.15450849686757931 */
    rng_skip_r(&g, -1);                              /* back to state 1 */
    printf("%" PRIu32 "\n", rng_get_state_r(&g));    /* 1 */
    printf("%" PRIu32 "\n", rng_below_r(&g, 6) + 1); /* 1: a die without bias */
    return 0;
}
