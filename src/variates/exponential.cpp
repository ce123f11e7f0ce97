// rng_exponential and rng_fill_exponential: -ln(1 - U) on one state, by the
// library's own logarithm.
#include "arithmetic.hpp"
#include "math/log.hpp"
#include "variates/variates.hpp"

namespace rng::detail {

// 1 - U = (2^31 - 1 - 2 word) * 2^-31, on the same grid as U.
double exponential_of(std::uint32_t word) noexcept { return -log_grid(0x7FFFFFFFU - 2U * word); }

}  // namespace rng::detail

extern "C" {

double rng_exponential_r(rng_generator* g) noexcept {
    g->state_ = rng::detail::step(g->state_, g->multiplier_);
    return rng::detail::exponential_of(rng::detail::word_of(g->state_));
}

void rng_fill_exponential_r(rng_generator* g, double* out, std::size_t n) noexcept {
    rng::detail::fill_words(g, out, n, rng::detail::exponential_of);
}

}  // extern "C"
