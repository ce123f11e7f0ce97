// What the JavaScript module needs beyond the C interface, which it calls
// directly: generators allocated in the WebAssembly memory, one scratch
// buffer through which the fills pass, the checked restore with its words as
// arguments, and the spectral test's report as a NUL-terminated string. Built with the library's sources
// by js/build.mjs; nothing here computes a draw or a variate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/spectral.hpp"
#include "rng/rng.h"

#define RNGJS_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace {

// The scratch buffer's size in bytes: 2^15 doubles. The module fills it in
// pieces of this size; a fill of n values in pieces gives the same values and
// final state as one of n (each fill is n calls one by one).
constexpr std::size_t scratch_bytes = std::size_t{1} << 18U;
alignas(16) unsigned char scratch[scratch_bytes];

std::string spectral_text;

}  // namespace

// A new generator with the program-start values (unseeded), or null when the
// memory is exhausted. Freed by rngjs_free.
RNGJS_EXPORT rng_generator* rngjs_new() {
    auto* g = static_cast<rng_generator*>(std::malloc(sizeof(rng_generator)));
    if (g != nullptr) {
        rng_init_r(g);
    }
    return g;
}

RNGJS_EXPORT void rngjs_free(rng_generator* g) { std::free(g); }

RNGJS_EXPORT unsigned char* rngjs_scratch() { return scratch; }

RNGJS_EXPORT std::uint32_t rngjs_scratch_bytes() { return scratch_bytes; }

// Moves g as n draws would, 0 <= n < 2^30 (the caller reduces a skip modulo
// the period first, so that a 32-bit argument is enough).
RNGJS_EXPORT void rngjs_skip(rng_generator* g, std::uint32_t n) { rng_skip_r(g, n); }

// rng_restore_checked_r, with the three words as arguments.
RNGJS_EXPORT int rngjs_restore(rng_generator* g, std::uint32_t multiplier, std::uint32_t seed,
                               std::uint32_t state) {
    const std::uint32_t words[3] = {multiplier, seed, state};
    return rng_restore_checked_r(g, words);
}

// The report of rng-spectral --multiplier A --modulus-bits K (K in 8..32, as
// the caller checks), valid until the next call.
RNGJS_EXPORT const char* rngjs_spectral(std::uint32_t multiplier, int modulus_bits) {
    spectral_text = spectral::report(multiplier, modulus_bits);
    return spectral_text.c_str();
}
