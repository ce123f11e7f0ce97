/* Fails unless the generator, built under a C-only parent, gives the known draw. */
#include <rng/rng.h>
#include <stdio.h>

int main(void) {
    rng_seed(1U);
    if (rng_next() != 0.1545084968675793 || rng_get_state() != 663608941U) {
        fprintf(stderr, "consumer: wrong draws from rng::rng\n");
        return 1;
    }
    puts("consumer: a C parent builds and links rng::rng");
    return 0;
}
