#include "rng/rng.hpp"

namespace {

// Static initial values: they hold before any code runs, with no init call.
std::uint32_t multiplier = DEFAULT_MULTIPLIER;
std::uint32_t seed = 0;
std::uint32_t state = 0;

}  // namespace

void rng_seed(std::uint32_t s) noexcept {
    state = (s % 2U == 0U) ? s + 1U : s;
    seed = state;
}

double rng_next() noexcept {
    // Multiply in 64 bits and keep the low word: the 2^32 wrap, without the
    // signed overflow that promotion of uint32_t to a wider int could bring.
    state = static_cast<std::uint32_t>(std::uint64_t{state} * multiplier);
    return static_cast<double>(state) * SCALE;
}

void rng_restart() noexcept { rng_seed(seed); }

void rng_set_multiplier(std::uint32_t a) noexcept {
    const std::uint32_t r = a % 8U;
    multiplier = (r == 3U || r == 5U) ? a : a - r + 5U;
}

std::uint32_t rng_get_state() noexcept { return state; }

std::uint32_t rng_get_seed() noexcept { return seed; }
