// Fails unless the linked generator gives the known draws, and gives them
// rounded whatever this program was compiled with (contraction, FMA, LTO,
// -Ofast): through next, fill, skip, the inline C draw and the process-wide
// functions, each against rng_next_r, whose draws the library computes.
#include <rng/rng.hpp>

// Built with -Ofast: the flag must have reached this file, and the inline
// draws must then go through the library.
#ifdef CONSUMER_FAST_MATH
#ifndef __FAST_MATH__
#error "the consumer was meant to be built with -Ofast"
#endif
static_assert(RNG_INLINE_DRAW == 0, "under -Ofast the inline draws must call the library");
#endif

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bits.hpp"
#include "vectors.hpp"

namespace {

using test::bits_of;

bool fail(const char* what) {
    std::fprintf(stderr, "consumer: %s\n", what);
    return false;
}

bool known_draws() {
    const vectors::record one = vectors::find("sequence", {"663608941", "1", "1"});
    const vectors::record many = vectors::find("sequence", {"663608941", "1", "10000"});
    rng_seed(1U);
    const double first = rng_next();
    for (std::uint64_t i = 1; i < many.u64(2); ++i) {
        rng_next();
    }
    if (bits_of(first) != one.hex(4) || rng_get_state() != many.u32(3)) {
        return fail("wrong draws from rng::rng");
    }
    if (rng_version() != RNG_VERSION) {
        return fail("the library's version is not the header's");
    }
    return true;
}

// A caller's c - draw and draw - c must be those of the rounded draw, even
// where the compiler may fuse a multiply into a following add.
// Under x87 arithmetic the reference product here would itself be rounded
// twice; library_draws checks those draws against the library instead.
#if FLT_EVAL_METHOD == 0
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
#else
bool rounded_draws(double /*c*/) { return true; }
#endif

// Every way of drawing against rng_next_r draw for draw, bits compared as
// integers so that no floating-point setting of this file takes part.
bool library_draws() {
    constexpr std::size_t count = 100000;
    rng_generator reference = RNG_GENERATOR_INIT;
    rng_seed_r(&reference, 12345U);
    std::vector<std::uint64_t> expected(count);
    for (std::uint64_t& e : expected) {
        e = bits_of(rng_next_r(&reference));
    }

    rng::generator g(12345U);
    rng_generator c = RNG_GENERATOR_INIT;
    rng_seed_r(&c, 12345U);
    rng_seed(12345U);
    for (const std::uint64_t e : expected) {
        if (bits_of(g.next()) != e || bits_of(rng_next_inline_r(&c)) != e ||
            bits_of(rng_next()) != e) {
            return fail("next, rng_next_inline_r or rng_next differs from rng_next_r");
        }
    }

    std::vector<double> block(count);
    rng::generator f(12345U);
    f.fill(block.data(), count);
    std::vector<double> process_block(count);
    rng_seed(12345U);
    rng_fill(process_block.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
        if (bits_of(block[i]) != expected[i] || bits_of(process_block[i]) != expected[i]) {
            return fail("fill or rng_fill differs from rng_next_r");
        }
    }

    rng::generator s(12345U);
    s.skip(static_cast<std::int64_t>(count) - 1);
    rng_seed(12345U);
    rng_skip(static_cast<std::int64_t>(count) - 1);
    if (bits_of(s.next()) != expected[count - 1] || bits_of(rng_next()) != expected[count - 1]) {
        return fail("skip or rng_skip lands elsewhere than draw by draw");
    }
    return true;
}

}  // namespace

int main() {
    volatile double c = 0.3;
    if (!known_draws() || !rounded_draws(c) || !library_draws()) {
        return 1;
    }
    std::puts("consumer: rng::rng gives the known, rounded draws");
    return 0;
}
