// rng: the C++ face of the generator. Everything of rng/rng.h (the process-wide
// rng_* functions, the rng_generator struct and its _r functions, SCALE and
// DEFAULT_MULTIPLIER), plus rng::generator, a value type with the same rules
// whose next() is inline.
#ifndef RNG_RNG_HPP
#define RNG_RNG_HPP

#if __cplusplus < 201703L
#error "rng/rng.hpp needs C++17 (rng/rng.h serves C and older C++)"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "rng/rng.h"

static_assert(std::numeric_limits<double>::is_iec559,
              "rng needs IEEE 754 binary64 doubles for bit-exact draws");
static_assert(SCALE == 0x1.00000000009DAp-32,
              "SCALE must be the double nearest to 2.32830643654e-10");

namespace rng {

namespace detail {

// One step of the recurrence: state * multiplier mod 2^32. The multiply is done
// in 64 bits, so no promotion to a wider signed int can overflow.
constexpr std::uint32_t step(std::uint32_t state, std::uint32_t multiplier) noexcept {
    return static_cast<std::uint32_t>(std::uint64_t{state} * multiplier);
}

// The draw of a state: an exact conversion and one rounded multiply. The empty
// asm takes the rounded product in a register, so that a caller's floating-point
// contraction (-ffp-contract=fast on an FMA target) cannot fuse this multiply
// into the caller's next addition and skip the rounding.
inline double draw_of(std::uint32_t state) noexcept {
    double d = static_cast<double>(state) * SCALE;
#if defined(__GNUC__) || defined(__clang__)
#if defined(__x86_64__) || defined(__i386__)
    __asm__("" : "+x"(d));
#elif defined(__aarch64__)
    __asm__("" : "+w"(d));
#else
    __asm__("" : "+m"(d));
#endif
#endif
    return d;
}

// The step and the draw on a C generator: what rng_next_r and generator::next do.
inline double next(rng_generator& g) noexcept {
    g.state_ = step(g.state_, g.multiplier_);
    return draw_of(g.state_);
}

}  // namespace detail

// A generator of the caller's own, with the rules of the process-wide one. A
// copy continues the same sequence independently. Not synchronised: one thread
// at a time per object.
class generator {
public:
    // The program-start values: default multiplier, seed 0, state 0 (unseeded).
    constexpr generator() noexcept : g_{DEFAULT_MULTIPLIER, 0U, 0U} {}

    // Default multiplier, seeded with s as seed(s) does.
    explicit generator(std::uint32_t s) noexcept : generator() { seed(s); }

    // Seed and state become s, or s + 1 if s is even; the multiplier is kept.
    void seed(std::uint32_t s) noexcept { rng_seed_r(&g_, s); }

    // Advances one step and returns the new state times SCALE, in (0, 1) once
    // seeded, 0.0 before.
    double next() noexcept { return detail::next(g_); }

    // Seeds again with the stored seed (1 before any seeding).
    void restart() noexcept { rng_restart_r(&g_); }

    // Uses a if a mod 8 is 3 or 5, else a - a mod 8 + 5; state and seed kept.
    void set_multiplier(std::uint32_t a) noexcept { rng_set_multiplier_r(&g_, a); }

    std::uint32_t get_state() const noexcept { return g_.state_; }
    std::uint32_t get_seed() const noexcept { return g_.seed_; }
    std::uint32_t get_multiplier() const noexcept { return g_.multiplier_; }

    // Writes the next n draws to out[0..n), as n calls of next() would.
    void fill(double* out, std::size_t n) noexcept { rng_fill_r(&g_, out, n); }

    // Moves the state as n draws would (back for n < 0), in O(log |n|).
    void skip(std::int64_t n) noexcept { rng_skip_r(&g_, n); }

    // {multiplier, seed, state}, for restore().
    std::array<std::uint32_t, 3> save() const noexcept {
        return {g_.multiplier_, g_.seed_, g_.state_};
    }

    // Multiplier through the class rule; seed and state exactly as given.
    void restore(const std::array<std::uint32_t, 3>& saved) noexcept {
        rng_restore_r(&g_, saved.data());
    }

    // Equal when multiplier, seed and state are all equal.
    friend bool operator==(const generator& x, const generator& y) noexcept {
        return x.g_.multiplier_ == y.g_.multiplier_ && x.g_.seed_ == y.g_.seed_ &&
               x.g_.state_ == y.g_.state_;
    }
    friend bool operator!=(const generator& x, const generator& y) noexcept { return !(x == y); }

private:
    rng_generator g_;
};

}  // namespace rng

#endif  // RNG_RNG_HPP
