// The one implementation of the generator: seeding, the class rule of the
// multiplier, skip-ahead, checkpoints and the fills, on rng_generator. The
// process-wide functions act on one rng::generator; rng::generator calls the
// _r functions; both draw through rng_draw_of_state_ of rng/rng.h.
#include "arithmetic.hpp"
#include "fill/fill.hpp"
#include "rng/rng.hpp"

namespace {

constexpr rng_generator program_start = RNG_GENERATOR_INIT;
static_assert(program_start.multiplier_ == RNG_DEFAULT_MULTIPLIER,
              "RNG_GENERATOR_INIT must hold the default multiplier");

// Constant-initialised (constexpr constructor): it holds the program-start
// values before any code runs, whatever the order of static initialisation.
#if defined(__clang__)
[[clang::require_constant_initialization]]
#endif
rng::generator process_wide;

}  // namespace

extern "C" {

void rng_init_r(rng_generator* g) noexcept { *g = program_start; }

void rng_seed_r(rng_generator* g, std::uint32_t s) noexcept {
    g->state_ = (s % 2U == 0U) ? s + 1U : s;
    g->seed_ = g->state_;
}

double rng_next_r(rng_generator* g) noexcept { return rng::detail::next(*g); }

void rng_restart_r(rng_generator* g) noexcept { rng_seed_r(g, g->seed_); }

void rng_set_multiplier_r(rng_generator* g, std::uint32_t a) noexcept {
    const std::uint32_t r = a % 8U;
    g->multiplier_ = (r == 3U || r == 5U) ? a : a - r + 5U;
}

std::uint32_t rng_get_state_r(const rng_generator* g) noexcept { return g->state_; }

std::uint32_t rng_get_seed_r(const rng_generator* g) noexcept { return g->seed_; }

std::uint32_t rng_get_multiplier_r(const rng_generator* g) noexcept { return g->multiplier_; }

void rng_fill_r(rng_generator* g, double* out, std::size_t n) noexcept {
    if (n != 0U) {
        g->state_ = rng::detail::fill(out, n, g->state_, g->multiplier_);
    }
}

void rng_fill_states_r(rng_generator* g, std::uint32_t* out, std::size_t n) noexcept {
    if (n != 0U) {
        g->state_ = rng::detail::fill_states(out, n, g->state_, g->multiplier_);
    }
}

void rng_skip_r(rng_generator* g, std::int64_t n) noexcept {
    // Every odd multiplier has an order dividing 2^30 modulo 2^32, so only n
    // modulo 2^30 matters. Reading n as unsigned adds 2^64 to a negative n,
    // which leaves n modulo 2^30 unchanged and is defined for INT64_MIN too.
    constexpr std::uint64_t period_mask = (std::uint64_t{1} << 30U) - 1U;
    const std::uint64_t e = static_cast<std::uint64_t>(n) & period_mask;
    g->state_ = rng::detail::step(g->state_, rng::detail::power(g->multiplier_, e));
}

void rng_save_r(const rng_generator* g, std::uint32_t out[3]) noexcept {
    out[0] = g->multiplier_;
    out[1] = g->seed_;
    out[2] = g->state_;
}

void rng_restore_r(rng_generator* g, const std::uint32_t in[3]) noexcept {
    rng_set_multiplier_r(g, in[0]);
    g->seed_ = in[1];
    g->state_ = in[2];
}

void rng_seed(std::uint32_t s) noexcept { process_wide.seed(s); }

double rng_next() noexcept { return process_wide.next(); }

void rng_restart() noexcept { process_wide.restart(); }

void rng_set_multiplier(std::uint32_t a) noexcept { process_wide.set_multiplier(a); }

std::uint32_t rng_get_state() noexcept { return process_wide.get_state(); }

std::uint32_t rng_get_seed() noexcept { return process_wide.get_seed(); }

std::uint32_t rng_get_multiplier() noexcept { return process_wide.get_multiplier(); }

void rng_fill(double* out, std::size_t n) noexcept { process_wide.fill(out, n); }

void rng_fill_states(std::uint32_t* out, std::size_t n) noexcept {
    process_wide.fill_states(out, n);
}

void rng_skip(std::int64_t n) noexcept { process_wide.skip(n); }

void rng_save(std::uint32_t out[3]) noexcept {
    const std::array<std::uint32_t, 3> saved = process_wide.save();
    out[0] = saved[0];
    out[1] = saved[1];
    out[2] = saved[2];
}

void rng_restore(const std::uint32_t in[3]) noexcept {
    process_wide.restore({in[0], in[1], in[2]});
}

std::uint32_t rng_version() noexcept { return RNG_VERSION; }

}  // extern "C"

// The variates on the process-wide generator; their _r forms are in variates/.
extern "C" {

std::uint32_t rng_below(std::uint32_t n) noexcept { return process_wide.below(n); }

double rng_uniform(double a, double b) noexcept { return process_wide.uniform(a, b); }

double rng_exponential() noexcept { return process_wide.exponential(); }

double rng_normal() noexcept { return process_wide.normal(); }

void rng_shuffle(void* base, std::size_t count, std::size_t size) noexcept {
    rng::generator& g = process_wide;
    std::array<std::uint32_t, 3> saved = g.save();
    rng_generator c{saved[0], saved[1], saved[2]};
    rng_shuffle_r(&c, base, count, size);
    g.restore({c.multiplier_, c.seed_, c.state_});
}

void rng_fill_below(std::uint32_t* out, std::size_t n, std::uint32_t bound) noexcept {
    process_wide.fill_below(out, n, bound);
}

void rng_fill_uniform(double* out, std::size_t n, double a, double b) noexcept {
    process_wide.fill_uniform(out, n, a, b);
}

void rng_fill_exponential(double* out, std::size_t n) noexcept {
    process_wide.fill_exponential(out, n);
}

void rng_fill_normal(double* out, std::size_t n) noexcept { process_wide.fill_normal(out, n); }

void rng_fill_parallel(double* out, std::size_t n, unsigned threads) noexcept {
    process_wide.fill_parallel(out, n, threads);
}

void rng_fill_states_parallel(std::uint32_t* out, std::size_t n, unsigned threads) noexcept {
    process_wide.fill_states_parallel(out, n, threads);
}

void rng_fill_uniform_parallel(double* out, std::size_t n, double a, double b,
                               unsigned threads) noexcept {
    process_wide.fill_uniform_parallel(out, n, a, b, threads);
}

void rng_fill_exponential_parallel(double* out, std::size_t n, unsigned threads) noexcept {
    process_wide.fill_exponential_parallel(out, n, threads);
}

void rng_fill_normal_parallel(double* out, std::size_t n, unsigned threads) noexcept {
    process_wide.fill_normal_parallel(out, n, threads);
}

}  // extern "C"
