// Fill against draw by draw: every length to a few hundred and long ones, at
// addresses off any vector alignment, for both multiplier classes, with guards
// on both sides. CTest runs this once as it comes and once with the portable
// path forced (RNG_FILL=portable).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bits.hpp"
#include "fill_paths.hpp"
#include "rng/rng.hpp"

namespace {

using test::bits_of;

TEST(RngFill, RunsThePathThisMachineShouldUse) {
    EXPECT_EQ(std::string(rng_fill_path()), test::expected_fill_path());
}

std::vector<std::size_t> lengths() {
    std::vector<std::size_t> n;
    for (std::size_t k = 0; k <= 300; ++k) {
        n.push_back(k);
    }
    // Long runs, and either side of the size from which streaming stores are
    // used (32 MiB of draws).
    for (const std::size_t k :
         {1000U, 4099U, 65536U, 65567U, (1U << 22U) - 1U, 1U << 22U, (1U << 22U) + 37U}) {
        n.push_back(k);
    }
    return n;
}

constexpr double kGuard = -1.5;  // never a draw
constexpr std::size_t kGuardCount = 8;

TEST(RngFill, EqualsDrawByDrawForEveryLengthAlignmentAndClass) {
    const std::uint32_t multipliers[] = {DEFAULT_MULTIPLIER, 663608939U};
    const std::uint32_t seeds[] = {1U, 4294967295U, 2024U};
    for (const std::uint32_t a : multipliers) {
        for (const std::size_t n : lengths()) {
            // Shifted by whole doubles: 0 to 7 of them puts out off 32 and
            // 64 bytes (the buffer itself is at least 16-byte aligned).
            const std::size_t shift = n % 8U;
            const std::uint32_t s = seeds[n % 3U];
            std::vector<double> buffer(n + shift + 2 * kGuardCount, kGuard);
            double* out = buffer.data() + kGuardCount + shift;

            rng_set_multiplier(a);
            rng_seed(s);
            rng_fill(out, n);
            const std::uint32_t state_after_fill = rng_get_state();

            rng_seed(s);
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < n; ++i) {
                wrong += bits_of(out[i]) != bits_of(rng_next()) ? 1U : 0U;
            }
            EXPECT_EQ(wrong, 0U) << "n " << n << ", multiplier " << a;
            EXPECT_EQ(state_after_fill, rng_get_state()) << "n " << n << ", multiplier " << a;
            EXPECT_EQ(rng_get_seed(), s | 1U);
            for (std::size_t g = 0; g < kGuardCount + shift; ++g) {
                ASSERT_EQ(buffer[g], kGuard) << "written before out, n " << n;
            }
            for (std::size_t g = kGuardCount + shift + n; g < buffer.size(); ++g) {
                ASSERT_EQ(buffer[g], kGuard) << "written past out + n, n " << n;
            }
        }
    }
    rng_set_multiplier(DEFAULT_MULTIPLIER);
}

TEST(RngFillStates, EqualsStepByStepForEveryLengthAndAlignment) {
    for (const std::size_t n : lengths()) {
        const std::size_t shift = n % 16U;  // whole words: off 32 and 64 bytes
        const std::uint32_t s = 2U * static_cast<std::uint32_t>(n) + 1U;
        std::vector<std::uint32_t> buffer(n + shift + 2 * kGuardCount, 0U);
        std::uint32_t* out = buffer.data() + kGuardCount + shift;

        rng_set_multiplier(n % 2U == 0U ? DEFAULT_MULTIPLIER : 663608939U);
        rng_seed(s);
        rng_fill_states(out, n);
        const std::uint32_t state_after_fill = rng_get_state();

        rng_seed(s);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < n; ++i) {
            rng_next();
            wrong += out[i] != rng_get_state() ? 1U : 0U;
        }
        EXPECT_EQ(wrong, 0U) << "n " << n;
        EXPECT_EQ(state_after_fill, rng_get_state()) << "n " << n;
        for (std::size_t g = 0; g < kGuardCount + shift; ++g) {
            ASSERT_EQ(buffer[g], 0U) << "written before out, n " << n;
        }
        for (std::size_t g = kGuardCount + shift + n; g < buffer.size(); ++g) {
            ASSERT_EQ(buffer[g], 0U) << "written past out + n, n " << n;
        }
    }
    rng_set_multiplier(DEFAULT_MULTIPLIER);
}

// The C form, the C++ form and draws interleave on one sequence.
TEST(RngFillStates, GeneratorFormsContinueOneSequence) {
    rng::generator g(7U);
    rng::generator h = g;
    std::vector<std::uint32_t> words(1000);
    g.fill_states(words.data(), 400);
    rng_generator c = RNG_GENERATOR_INIT;
    rng_restore_r(&c, g.save().data());
    rng_fill_states_r(&c, words.data() + 400, 300);
    for (std::size_t i = 0; i < 700; ++i) {
        h.next();
        ASSERT_EQ(words[i], h.get_state()) << i;
    }
    g.skip(300);
    EXPECT_EQ(g, h);
    EXPECT_EQ(bits_of(rng_next_r(&c)), bits_of(h.next()));
    rng_fill_states_r(&c, words.data(), 0);
    EXPECT_EQ(rng_get_state_r(&c), h.get_state());
}

TEST(RngFill, GeneratorFillContinuesItsOwnSequence) {
    rng::generator g(7U);
    rng::generator h = g;
    std::vector<double> out(1000);
    g.fill(out.data(), 400);
    g.fill(out.data() + 400, 600);
    for (const double u : out) {
        ASSERT_EQ(bits_of(u), bits_of(h.next()));
    }
    EXPECT_EQ(g, h);
}

TEST(RngFill, UnseededFillWritesZeros) {
    rng::generator g;
    std::vector<double> out(100, kGuard);
    g.fill(out.data(), out.size());
    for (const double u : out) {
        ASSERT_EQ(bits_of(u), bits_of(0.0));
    }
    EXPECT_EQ(g.get_state(), 0U);
}

}  // namespace
