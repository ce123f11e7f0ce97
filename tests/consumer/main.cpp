// Fails unless the linked generator gives the known draws, and gives them
// rounded whatever this program was compiled with (contraction, FMA, LTO).
#include <rng/rng.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::uint64_t bits_of(double x) {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

bool fail(const char* what) {
    std::fprintf(stderr, "consumer: %s\n", what);
    return false;
}

bool known_draws() {
    rng_seed(1U);
    const double first = rng_next();
    for (int i = 1; i < 10000; ++i) {
        rng_next();
    }
    if (bits_of(first) != bits_of(0.1545084968675793) || rng_get_state() != 1907523137U) {
        return fail("wrong draws from rng::rng");
    }
    if (rng_version() != RNG_VERSION) {
        return fail("the library's version is not the header's");
    }
    return true;
}

// A caller's c - draw and draw - c must be those of the rounded draw, even
// where the compiler may fuse a multiply into a following add.
bool rounded_draws(double c) {
    rng::generator g(1U);
    rng_seed(1U);
    std::vector<double> filled(100000);
    rng::generator f(1U);
    f.fill(filled.data(), filled.size());
    for (const double from_fill : filled) {
        const double a = rng_next() - c;
        const double b = g.next() - c;
        // The reference is computed from a volatile copy of the state, so that
        // the compiler cannot share it with the draw's own multiply, and
        // stored to a volatile, so that it is rounded on its own.
        volatile std::uint32_t state = g.get_state();
        volatile double rounded = static_cast<double>(state) * SCALE;
        const double draw = rounded;
        if (bits_of(a) != bits_of(draw - c) || bits_of(b) != bits_of(draw - c)) {
            return fail("a draw was not rounded before the caller's arithmetic");
        }
        if (bits_of(from_fill) != bits_of(draw)) {
            return fail("fill differs from draw by draw");
        }
    }
    return true;
}

}  // namespace

int main() {
    volatile double c = 0.3;
    if (!known_draws() || !rounded_draws(c)) {
        return 1;
    }
    std::puts("consumer: rng::rng gives the known, rounded draws");
    return 0;
}
