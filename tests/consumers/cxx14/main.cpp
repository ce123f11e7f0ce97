// Fails unless it is compiled as the C++ standard its project asked for and
// rng/rng.h gives it the constants and the draws, inline and from the library.
#include <rng/rng.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "bits.hpp"
#include "vectors.h"  // the C reader: vectors.hpp needs C++17

#if EXPECTED_STANDARD == 11
static_assert(__cplusplus == 201103L, "compiled as another standard than C++11");
#else
static_assert(__cplusplus == 201402L, "compiled as another standard than C++14");
#endif

namespace {

using test::bits_of;

// A throw(...) clause on a function: valid up to C++14, an error in C++17.
void check(bool ok, const char* what) throw(std::runtime_error) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

}  // namespace

int main() {
    try {
        vectors_record scale;
        vectors_record multiplier;
        vectors_record first;
        vectors_only(RNG_KNOWN_ANSWERS, "scale", &scale);
        vectors_only(RNG_KNOWN_ANSWERS, "default_multiplier", &multiplier);
        vectors_find(RNG_KNOWN_ANSWERS, "sequence", "663608941", "1", "1", &first);
        check(bits_of(RNG_SCALE) == vectors_hex(&scale, 0) && bits_of(SCALE) == bits_of(RNG_SCALE),
              "the scale's bits");
        check(RNG_DEFAULT_MULTIPLIER == vectors_u32(&multiplier, 0) &&
                  DEFAULT_MULTIPLIER == RNG_DEFAULT_MULTIPLIER,
              "the default multiplier");
        rng_generator inline_draws = RNG_GENERATOR_INIT;
        rng_generator library_draws = RNG_GENERATOR_INIT;
        rng_seed_r(&inline_draws, 1U);
        rng_seed_r(&library_draws, 1U);
        check(bits_of(rng_next_inline_r(&inline_draws)) == vectors_hex(&first, 4),
              "the first draw");
        rng_next_r(&library_draws);
        for (int i = 0; i < 100000; ++i) {
            check(bits_of(rng_next_inline_r(&inline_draws)) == bits_of(rng_next_r(&library_draws)),
                  "rng_next_inline_r differs from rng_next_r");
        }
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "consumer: %s\n", e.what());
        return 1;
    }
    std::printf("consumer: C++%d, rng/rng.h gives the known draws\n", EXPECTED_STANDARD);
    return 0;
}
