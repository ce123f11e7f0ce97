// Fails unless the linked generator gives the known draws.
#include <rng/rng.hpp>

#include <cstdio>

int main() {
    rng_seed(1U);
    const double first = rng_next();
    for (int i = 1; i < 10000; ++i) {
        rng_next();
    }
    if (first != 0.1545084968675793 || rng_get_state() != 1907523137U) {
        std::fprintf(stderr, "consumer: wrong draws from rng::rng\n");
        return 1;
    }
    std::puts("consumer: rng::rng gives the known draws");
    return 0;
}
