// Built with -ffp-contract=fast: a caller's own arithmetic on
// a draw must see the rounded draw, never the exact product fused into an FMA.
#include <gtest/gtest.h>

#include <cstdint>

#include "bits.hpp"
#include "rng/rng.hpp"

namespace {

using test::bits_of;

bool has_fma() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma");
#else
    return true;
#endif
}

// Counts the draws whose difference and sum with c were not those of the
// rounded draw. Compiled for FMA (the whole file for contraction), so that the
// compiler fuses a multiply and an add wherever it is allowed to.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("fma")))
#endif
int count_fused(double c) {
    rng::generator g(1U);
    rng_seed(1U);
    int fused = 0;
    for (int i = 0; i < 1000000; ++i) {
        const double minus = g.next() - c;
        const double plus = c + rng_next();
        // The reference is computed from a volatile copy of the state, so that
        // the compiler cannot share it with the draw's own multiply, and
        // stored to a volatile, so that it is rounded on its own.
        volatile std::uint32_t state = g.get_state();
        volatile double rounded = static_cast<double>(state) * SCALE;
        const double draw = rounded;
        fused += bits_of(minus) != bits_of(draw - c) ? 1 : 0;
        fused += bits_of(plus) != bits_of(c + draw) ? 1 : 0;
    }
    return fused;
}

TEST(SingleRounding, CallerContractionDoesNotFuseIntoTheDraw) {
    // cppcheck-suppress knownConditionTrueFalse ; has_fma asks the processor
    if (!has_fma()) {
        GTEST_SKIP() << "no FMA on this processor";
    }
    volatile double c_source = 0.3;
    EXPECT_EQ(count_fused(c_source), 0);
}

}  // namespace
