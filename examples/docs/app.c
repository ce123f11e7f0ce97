/*
 * Prints one draw, seeding first because an unseeded generator yields 0.0.
 */
#include <rng/rng.h>
#include <stdio.h>

int main(void) {
    rng_seed(1);
    printf("%.17g\n", rng_next()); /* 0.15450849686757931 */
    return 0;
}
