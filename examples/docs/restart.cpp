#include <rng/rng.hpp>

#include <cstdio>

int main() {
    rng_seed(2024);               // stored as 2025
    const double u = rng_next();  // in (0, 1)
    const double v = rng_next();
    rng_restart();  // back to 2025
    const bool same = rng_next() == u && rng_next() == v;
    std::printf("%s\n", same ? "true" : "false");  // true

    rng::generator g(2024);  // its own generator: the same draws
    std::printf("%s\n", g.next() == u && g.next() == v ? "true" : "false");  // true
    return 0;
}
