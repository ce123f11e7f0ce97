// The one implementation of the generator: seeding, the class rule of the
// multiplier, skip-ahead, checkpoints and the fills, on rng_generator. The
// process-wide functions are the _r functions on one rng_generator (the
// variates' forms are in variates/); rng::generator calls the _r functions;
// all draw through rng_draw_of_state_ of rng/rng.h.
#include "arithmetic.hpp"
#include "entry.hpp"
#include "fill/fill.hpp"
#include "rng/rng.hpp"
#include "rounding.hpp"

namespace {

constexpr rng_generator program_start = RNG_GENERATOR_INIT;
static_assert(program_start.multiplier_ == RNG_DEFAULT_MULTIPLIER,
              "RNG_GENERATOR_INIT must hold the default multiplier");

// Constant-initialised: it holds the program-start values before any code
// runs, whatever the order of static initialisation.
#if defined(__clang__)
[[clang::require_constant_initialization]]
#endif
rng_generator process_wide_generator = RNG_GENERATOR_INIT;

// {multiplier, seed, state} as seeding, set_multiplier, draws, fills and
// skips can leave them: seeding makes seed and state odd, the steps keep the
// state odd (or 0 before seeding), the class rule keeps the multiplier 3 or 5
// modulo 8.
bool reachable(const std::uint32_t in[3]) noexcept {
    const std::uint32_t r = in[0] % 8U;
    const bool seeded = in[1] % 2U == 1U && in[2] % 2U == 1U;
    const bool unseeded = in[1] == 0U && in[2] == 0U;
    return (r == 3U || r == 5U) && (seeded || unseeded);
}

#if RNG_STATIC_ROUNDING
double first_next(rng_generator* g) noexcept;
#endif

// rng_next_r, written out in rng_next too, which so makes no jump to it.
inline double next(rng_generator* g) noexcept {
#if RNG_STATIC_ROUNDING
    // Read first: the atomic load would have the compiler read the new state
    // back from memory.
    const int way = rng::detail::static_rounding_now();
    if (way > 0) {
        g->state_ = rng::detail::step(g->state_, g->multiplier_);
        // The multiply of rng_draw_of_state_, rounded to nearest by itself.
        return rng::detail::nearest::mul(static_cast<double>(static_cast<std::int64_t>(g->state_)),
                                         SCALE);
    }
    if (way < 0) {
        return first_next(g);  // a jump, which leaves this function no frame to set up
    }
#endif
    g->state_ = rng::detail::step(g->state_, g->multiplier_);
    return rng::detail::nearest_draw(g->state_);
}

#if RNG_STATIC_ROUNDING
// The first draw of the process: decides the way, then draws.
__attribute__((noinline, cold)) double first_next(rng_generator* g) noexcept {
    rng::detail::static_rounding_decided();
    return next(g);
}
#endif

}  // namespace

rng_generator* rng::detail::process_wide() noexcept { return &process_wide_generator; }

extern "C" {

void rng_init_r(rng_generator* g) noexcept { *g = program_start; }

void rng_seed_r(rng_generator* g, std::uint32_t s) noexcept {
    g->state_ = (s % 2U == 0U) ? s + 1U : s;
    g->seed_ = g->state_;
}

double rng_next_r(rng_generator* g) noexcept { return next(g); }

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
        rng::detail::entry(rng::detail::raises::inexact_only, [&]() noexcept {
            g->state_ = rng::detail::fill(out, n, g->state_, g->multiplier_);
        });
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

int rng_restore_checked_r(rng_generator* g, const std::uint32_t in[3]) noexcept {
    if (!reachable(in)) {
        return 1;
    }
    rng_restore_r(g, in);
    return 0;
}

void rng_seed(std::uint32_t s) noexcept { rng_seed_r(&process_wide_generator, s); }

double rng_next() noexcept { return next(&process_wide_generator); }

void rng_restart() noexcept { rng_restart_r(&process_wide_generator); }

void rng_set_multiplier(std::uint32_t a) noexcept {
    rng_set_multiplier_r(&process_wide_generator, a);
}

std::uint32_t rng_get_state() noexcept { return process_wide_generator.state_; }

std::uint32_t rng_get_seed() noexcept { return process_wide_generator.seed_; }

std::uint32_t rng_get_multiplier() noexcept { return process_wide_generator.multiplier_; }

void rng_fill(double* out, std::size_t n) noexcept { rng_fill_r(&process_wide_generator, out, n); }

void rng_fill_states(std::uint32_t* out, std::size_t n) noexcept {
    rng_fill_states_r(&process_wide_generator, out, n);
}

void rng_skip(std::int64_t n) noexcept { rng_skip_r(&process_wide_generator, n); }

void rng_save(std::uint32_t out[3]) noexcept { rng_save_r(&process_wide_generator, out); }

void rng_restore(const std::uint32_t in[3]) noexcept { rng_restore_r(&process_wide_generator, in); }

int rng_restore_checked(const std::uint32_t in[3]) noexcept {
    return rng_restore_checked_r(&process_wide_generator, in);
}

std::uint32_t rng_version() noexcept { return RNG_VERSION; }

}  // extern "C"
