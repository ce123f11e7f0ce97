// The variates on chosen states: exact results and steps taken, the edge
// cases of each, every state (even ones included) with both multiplier
// classes, fills against calls, rng::shuffle, and the standard library face.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <type_traits>
#include <vector>

#include "bits.hpp"
#include "rng/rng.hpp"
#include "sequence.hpp"

namespace {

using rng_test::state_of_word;
using test::bits_of;
using rng_test::state_sequence;

// Places generators on chosen states and compares results, steps taken and final states with
// values worked out apart from the call under test. Many tests build a state_sequence from
// state_of_word, so that the first word a call sees is known; its members g and c are a C++ and a
// C generator on that same start, each with its own step count. Tests that need states such as 0
// or 2^31 restore them directly and use rng::detail::step as the reference. Fills and shuffles are
// checked by running a second generator alongside the first and requiring both to end in the same
// state.
constexpr std::uint32_t class5 = DEFAULT_MULTIPLIER;
constexpr std::uint32_t class3 = 65539U;
// The largest 30-bit word, used also as the mask that takes a product modulo 2^30.
constexpr std::uint32_t top_word = (1U << 30U) - 1U;

// ---- rng_below -----------------------------------------------------------

struct below_case {
    std::uint32_t multiplier;
    std::uint32_t word;  // of the first state the call sees
    std::uint32_t n;
    std::uint32_t result;
    // 1 when the first word is accepted, and one more for each word rejected before that.
    long steps;
};

TEST(Below, ResultAndStepsOnChosenStates) {
    // Word 0 is rejected whenever 2^30 mod n > 0; the state after state 1
    // under the default multiplier is 663608941, whose word 165902235 gives
    // 0 for n = 6. Bounds above 2^30 and 0 never reject.
    const below_case cases[] = {
        {class5, top_word, 6, 5, 1},
        {class5, 0, 6, 0, 2},
        {class5, 0, 1U << 30U, 0, 1},
        {class5, top_word, 1U << 30U, top_word, 1},
        {class5, 0, (1U << 30U) + 1U, 0, 1},
        {class5, top_word, (1U << 30U) + 1U, top_word, 1},
        {class5, top_word, 0xFFFFFFFFU, 4294967291U, 1},
        {class5, top_word, 0, 0, 1},
        {class5, 0, 0, 0, 1},
        {class5, 0, 1, 0, 1},
        {class3, top_word, 6, 5, 1},
        {class3, top_word, 1000, 999, 1},
    };
    // The result is word * n >> 30. For the top word and n = 6 the product is 6 * 2^30 - 6: the
    // high part is 5, and the low part 2^30 - 6 is not below 2^30 mod 6 = 4, so it is accepted.
    // For n = 0xFFFFFFFF the same shift gives 2^32 - 1 - 4 = 4294967291.
    for (const below_case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "multiplier " << c.multiplier << " word " << c.word << " n " << c.n);
        state_sequence s(c.multiplier, state_of_word(c.word, c.multiplier));
        EXPECT_EQ(s.g.below(c.n), c.result);
        EXPECT_EQ(s.steps(), c.steps);
        // The C generator has not moved yet, so it meets the same word as the C++ call above and
        // must reject as often.
        EXPECT_EQ(rng_below_r(&s.c, c.n), c.result);
        EXPECT_EQ(s.c_steps(), c.steps);
    }
}

TEST(Below, RejectsExactlyTheLowProductsAndTakesOneStepEach) {
    // For each bound, words whose low product m mod 2^30 is below 2^30 mod n
    // are rejected: a call that meets k of them in a row takes k + 1 steps
    // and returns the result of the first accepted word.
    for (const std::uint32_t a : {class5, class3}) {
        // Each bound leaves a nonzero remainder of 2^30, so rejection can occur for each. The
        // share varies widely: 4 in 2^30 low products for 6, nearly half for 2^29 + 1, and a
        // quarter of the words for 3 * 2^28.
        for (const std::uint32_t n : {6U, 1000U, (1U << 20U) + 1U, (1U << 29U) + 1U, 3U << 28U}) {
            const std::uint64_t t = (std::uint64_t{1} << 30U) % n;
            for (std::uint32_t w = 0; w < 2000; ++w) {
                state_sequence s(a, state_of_word(w, a));
                const std::uint32_t r = s.g.below(n);
                long k = 0;
                std::uint64_t m = 0;
                // Redoes the rejection independently from the states of the sequence. k goes up
                // before the condition is tested, so it ends as the number of words looked at, the
                // accepted one included, and m is left holding the accepted product.
                do {
                    m = std::uint64_t{rng_test::word_of(s.state(static_cast<unsigned>(k)))} * n;
                    ++k;
                } while ((m & top_word) < t);
                ASSERT_EQ(r, m >> 30U) << "n " << n << " word " << w;
                ASSERT_EQ(s.steps(), k) << "n " << n << " word " << w;
            }
        }
    }
}

TEST(Below, EvenStatesTakeOneStepAndStayInRange) {
    // State 0 has word 0 for ever and 2^31 is a fixed point: with rejection
    // these would never end. Every bound still gives a result below it.
    for (const std::uint32_t a : {class5, class3}) {
        // 2^31 times an odd multiplier is 2^31 again modulo 2^32, which is why such a state can
        // never leave a rejected word behind.
        for (const std::uint32_t x :
             {0U, 0x80000000U, 2U, 6U, 1U << 30U, 0xFFFFFFFEU, 0xC0000000U}) {
            for (const std::uint32_t n : {0U, 1U, 2U, 3U, 6U, 7U, 1000U, (1U << 29U) + 1U,
                                          1U << 30U, (1U << 30U) + 1U, 0xFFFFFFFFU}) {
                rng::generator g;
                g.restore({a, x, x});
                const std::uint32_t r = g.below(n);
                // A bound of 0 must give 0, hence the limit of 1 in its place.
                EXPECT_LT(r, n == 0U ? 1U : n);
                EXPECT_EQ(g.get_state(), rng::detail::step(x, a)) << "state " << x << " n " << n;
            }
        }
    }
}

// ---- rng_uniform ---------------------------------------------------------

TEST(Uniform, ExactAtTheEndsOfTheGrid) {
    // Word w stands for the grid point (2w + 1) / 2^31, so neither 0 nor 1 is on the grid: word 0
    // gives 2^-31 and the top word 1 - 2^-31. Word 2^29 gives 1/2 + 2^-31, which the range from -2
    // to 2 turns into 4 * 2^-31.
    state_sequence low(class5, state_of_word(0, class5));
    EXPECT_EQ(low.g.uniform(0.0, 1.0), 0x1p-31);
    state_sequence high(class5, state_of_word(top_word, class5));
    EXPECT_EQ(high.g.uniform(0.0, 1.0), 1.0 - 0x1p-31);
    EXPECT_EQ(high.steps(), 1);
    state_sequence mid(class3, state_of_word(1U << 29U, class3));
    EXPECT_EQ(mid.g.uniform(-2.0, 2.0), 4.0 * 0x1p-31);
}

TEST(Uniform, StaysInItsRangeForEveryKindOfRange) {
    const double max = DBL_MAX;
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct range {
        double a, b;
    };
    // Includes widths that overflow a double, such as -max to max, and widths of a single
    // representable step, where rounding alone could land on the excluded end.
    const range ranges[] = {{0.0, 1.0},      {-max, max},      {-max, -max / 2},
                            {max / 2, max},  {-max, 0.0},      {0.0, tiny},
                            {-tiny, 0.0},    {-tiny, tiny},    {1.0, std::nextafter(1.0, 2.0)},
                            {-1e308, 1e308}, {1e-300, 2e-300}, {-1.0, -0.5},
                            {-0.0, 1.0}};
    std::vector<std::uint32_t> words{0, 1, 2, top_word, top_word - 1, 1U << 29U, (1U << 29U) - 1U};
    // Runs roughly geometrically from 3 (3, 10, 31, ...) and adds the mirror image of each word,
    // so both halves of the grid are sampled from their ends inwards.
    for (std::uint32_t w = 3; w < top_word / 2; w = w * 3 + 1) {
        words.push_back(w);
        words.push_back(top_word - w);
    }
    for (const range& r : ranges) {
        for (const std::uint32_t a : {class5, class3}) {
            for (const std::uint32_t w : words) {
                state_sequence s(a, state_of_word(w, a));
                const double x = s.g.uniform(r.a, r.b);
                ASSERT_TRUE(x >= r.a && x < r.b) << r.a << " " << r.b << " word " << w << ": " << x;
                // The first argument is the end that may be returned and the second is excluded,
                // whichever is larger.
                const double y = rng_uniform_r(&s.c, r.b, r.a);  // reversed: (b, a]
                ASSERT_TRUE(y > r.a && y <= r.b) << r.b << " " << r.a << " word " << w << ": " << y;
                ASSERT_EQ(s.steps(), 1);
                ASSERT_EQ(s.c_steps(), 1);
            }
        }
    }
    // One double wide: every value is a.
    state_sequence s(class5, state_of_word(top_word, class5));
    // The plain sum 1 + 2^-52 * (1 - 2^-31) rounds up to the upper bound, so the top word shows
    // that such a result is brought back below it.
    EXPECT_EQ(s.g.uniform(1.0, std::nextafter(1.0, 2.0)), 1.0);
    state_sequence t(class5, state_of_word(top_word, class5));
    EXPECT_EQ(t.g.uniform(0.0, tiny), 0.0);
}

TEST(Uniform, EqualReversedAndNonFiniteBounds) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::uint32_t w : {0U, 12345U, top_word}) {
        // One generator serves the six calls below, so they run on successive states and the step
        // count at the end covers them together.
        state_sequence s(class5, state_of_word(w, class5));
        // Compared as bits because 0.0 == -0.0 holds for doubles: equal bounds must return the
        // first argument with its sign.
        EXPECT_EQ(bits_of(s.g.uniform(2.5, 2.5)), bits_of(2.5));
        EXPECT_EQ(bits_of(s.g.uniform(-0.0, 0.0)), bits_of(-0.0));
        EXPECT_EQ(bits_of(s.g.uniform(0.0, -0.0)), bits_of(0.0));
        EXPECT_TRUE(std::isnan(s.g.uniform(nan, 1.0)));
        EXPECT_TRUE(std::isnan(s.g.uniform(0.0, inf)));
        EXPECT_TRUE(std::isnan(s.g.uniform(-inf, inf)));
        EXPECT_EQ(s.steps(), 6);  // one step each, whatever the bounds
        // a > b is -uniform(-a, -b) on the same state.
        state_sequence x(class3, state_of_word(w, class3));
        state_sequence y(class3, state_of_word(w, class3));
        // uniform(-3, 1) lies in [-3, 1), so its negative lies in (-1, 3], the range with 3
        // included and -1 excluded.
        EXPECT_EQ(bits_of(x.g.uniform(3.0, -1.0)), bits_of(-y.g.uniform(-3.0, 1.0)));
    }
}

// ---- rng_exponential and rng_normal --------------------------------------

TEST(Continuous, DocumentedValuesAtTheEndsOfTheGrid) {
    struct end_case {
        std::uint32_t word;
        double exponential;
        double normal;
    };
    // The values are exact. Word 0 gives -log(1 - 2^-31), about 2^-31 + 2^-63, and the top word
    // gives 31 log 2, about 21.49. The normal values of words w and 2^30 - 1 - w differ in sign
    // alone, and the outermost are about 6.12 from 0.
    const end_case ends[] = {
        {0, 0x1.00000001p-31, -0x1.87ba7892c24c5p+2},
        {top_word, 0x1.57cd0e702682p+4, 0x1.87ba7892c24c5p+2},
        {(1U << 29U) - 1U, 0x1.62e42fe7a39efp-1, -0x1.40d931ff62707p-30},
        {1U << 29U, 0x1.62e42ff7a39efp-1, 0x1.40d931ff62707p-30},
    };
    for (const std::uint32_t a : {class5, class3}) {
        for (const end_case& e : ends) {
            state_sequence s(a, state_of_word(e.word, a));
            EXPECT_EQ(s.g.exponential(), e.exponential) << "word " << e.word;
            EXPECT_EQ(s.steps(), 1);
            // A fresh sequence, so that the normal sees the listed word as its first one.
            state_sequence t(a, state_of_word(e.word, a));
            EXPECT_EQ(rng_normal_r(&t.c), e.normal) << "word " << e.word;
            EXPECT_EQ(t.c_steps(), 1);
        }
    }
}

// ---- every variate on every kind of state ---------------------------------

TEST(Variates, EveryStateGivesAFiniteResultInOneStep) {
    // Mixes odd and even states. State 0 and 2^31 never change under an odd multiplier, so there
    // the same word comes back on each call.
    const std::uint32_t states[] = {0U,          1U,          2U,          3U,          4U,
                                    6U,          0x80000000U, 0x80000001U, 0x40000000U, 0xFFFFFFFEU,
                                    0xFFFFFFFFU, 0xFFFFFFFDU, 0x12345678U};
    for (const std::uint32_t a : {class5, class3, 5U, 3U, 0xFFFFFFFDU}) {
        for (const std::uint32_t x : states) {
            SCOPED_TRACE(testing::Message() << "multiplier " << a << " state " << x);
            rng::generator g;
            g.restore({a, x, x});
            for (int i = 0; i < 64; ++i) {
                const std::uint32_t before = g.get_state();
                EXPECT_TRUE(std::isfinite(g.normal()));
                EXPECT_TRUE(std::isfinite(g.exponential()));
                EXPECT_TRUE(std::isfinite(g.uniform(-DBL_MAX, DBL_MAX)));
                // Three nested steps for the three calls above. The exponential after this check
                // takes a fourth step, so moving it before the check would break the count; the
                // next round reads the state anew.
                EXPECT_EQ(g.get_state(),
                          rng::detail::step(rng::detail::step(rng::detail::step(before, a), a), a));
                EXPECT_GT(g.exponential(), 0.0);
            }
        }
    }
}

// ---- fills ---------------------------------------------------------------

template <class T, class Call, class Fill>
void expect_fill_equals_calls(Call call, Fill fill) {
    // Draws n values by single calls and n by one fill from copies of the same generator, then
    // requires equal values and equal generators. The ASSERT macros return from this helper alone,
    // so a failure in one instance does not stop the caller's others.
    for (const std::uint32_t a : {class5, class3}) {
        for (const std::uint32_t x : {1U, 0xFFFFFFFFU, 0U, 0x80000000U, 6U, 2025U}) {
            // Tries each length from 0 to 20, then grows by about a quarter (26, 33, 42, ...),
            // which meets many remainders for a fill that works in blocks.
            for (std::size_t n = 0; n < 600; n = n < 20 ? n + 1 : n * 5 / 4 + 1) {
                rng::generator by_call;
                by_call.restore({a, x, x});
                // Must be copied before the calls below move by_call on.
                rng::generator by_fill = by_call;
                std::vector<T> want(n);
                for (T& v : want) {
                    v = call(by_call);
                }
                // One extra element at each end holds 7, and the fill gets the part between them.
                // A write before or after its n elements shows up there, also for n = 0.
                std::vector<T> got(n + 2, T(7));
                fill(by_fill, got.data() + 1, n);
                ASSERT_EQ(std::vector<T>(got.begin() + 1, got.end() - 1), want) << "n " << n;
                ASSERT_EQ(got.front(), T(7));
                ASSERT_EQ(got.back(), T(7));
                ASSERT_EQ(by_fill, by_call) << "n " << n;
            }
        }
    }
}

TEST(Fill, EachFillEqualsItsCallsAndEndsInTheSameState) {
    // Mixes bounds that reject some words with 0 and 0xFFFFFFFF, which reject none. Where words
    // are rejected, the fill has to take its replacements in the order the calls would.
    for (const std::uint32_t bound : {0U, 6U, (1U << 29U) + 1U, 3U << 28U, 0xFFFFFFFFU}) {
        expect_fill_equals_calls<std::uint32_t>(
            [bound](rng::generator& g) { return g.below(bound); },
            [bound](rng::generator& g, std::uint32_t* out, std::size_t n) {
                g.fill_below(out, n, bound);
            });
    }
    // Every kind of range: plain, overflowing width, reversed, equal, NaN, and
    // widths on both sides of 2^-991, where the fill changes how it multiplies.
    const double ranges[][2] = {{-3.0, 8.5},         {-DBL_MAX, DBL_MAX}, {3.0, -1.0},
                                {DBL_MAX, -DBL_MAX}, {1.0, 1.0},          {0.0, NAN},
                                {0.0, 0x1p-990},     {0.0, 0x1p-992},     {-0x1p-1000, 0.0},
                                {1e-300, 2e-300},    {0.0, 0x1p-1074},    {-1.0, -0.5}};
    for (const double(&r)[2] : ranges) {
        const double a = r[0];
        const double b = r[1];
        // Compared as bit patterns because NaN is not equal to itself, so the range with a NaN
        // bound would fail as doubles; bits also tell 0.0 from -0.0.
        expect_fill_equals_calls<std::uint64_t>(
            [a, b](rng::generator& g) { return bits_of(g.uniform(a, b)); },
            [a, b](rng::generator& g, std::uint64_t* out, std::size_t n) {
                // The fill writes doubles while the helper works on uint64 values, so the results
                // pass through this vector.
                std::vector<double> d(n);
                g.fill_uniform(d.data(), n, a, b);
                for (std::size_t i = 0; i < n; ++i) {
                    out[i] = bits_of(d[i]);
                }
            });
    }
    expect_fill_equals_calls<double>(
        [](rng::generator& g) { return g.exponential(); },
        [](rng::generator& g, double* out, std::size_t n) { g.fill_exponential(out, n); });
    expect_fill_equals_calls<double>(
        [](rng::generator& g) { return g.normal(); },
        [](rng::generator& g, double* out, std::size_t n) { g.fill_normal(out, n); });
}

TEST(Fill, ProcessWideFormsActOnTheProcessWideGenerator) {
    // Both generators get the same multiplier and seed here, and then the same fills in the same
    // order. Each later comparison starts from the state the earlier fills left, so a call added
    // on one side needs its twin on the other.
    rng_set_multiplier(class3);
    rng_seed(77U);
    rng::generator g;
    g.set_multiplier(class3);
    g.seed(77U);
    std::vector<double> a(300);
    std::vector<double> b(300);
    std::vector<std::uint32_t> i(300);
    std::vector<std::uint32_t> j(300);
    rng_fill_normal(a.data(), a.size());
    g.fill_normal(b.data(), b.size());
    EXPECT_EQ(a, b);
    rng_fill_exponential(a.data(), a.size());
    g.fill_exponential(b.data(), b.size());
    EXPECT_EQ(a, b);
    rng_fill_uniform(a.data(), a.size(), -1.0, 1.0);
    g.fill_uniform(b.data(), b.size(), -1.0, 1.0);
    EXPECT_EQ(a, b);
    rng_fill_below(i.data(), i.size(), 7U);
    g.fill_below(j.data(), j.size(), 7U);
    EXPECT_EQ(i, j);
    EXPECT_EQ(rng_get_state(), g.get_state());
    // The process-wide generator outlives this test, so the default is put back for whatever runs
    // next. The checks above are EXPECT, which do not return early and skip this line.
    rng_set_multiplier(DEFAULT_MULTIPLIER);
}

// ---- shuffle -------------------------------------------------------------

TEST(Shuffle, CAndCppGiveTheSameOrderFromTheSameGenerator) {
    struct wide {
        std::array<unsigned char, 100> bytes;  // wider than the swap buffer
    };
    for (const std::size_t count : {0U, 1U, 2U, 5U, 52U, 1000U}) {
        rng::generator g(2024U);
        rng_generator c = RNG_GENERATOR_INIT;
        rng_seed_r(&c, 2024U);
        std::vector<int> x(count);
        std::iota(x.begin(), x.end(), 0);
        std::vector<wide> y(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Tags each element with its index: 999 = 3 * 256 + 231 stores 231 in bytes 0 to 98
            // and 3 in byte 99. The last byte keeps indices from 256 on distinct.
            y[i].bytes.fill(static_cast<unsigned char>(i));
            y[i].bytes[99] = static_cast<unsigned char>(i >> 8U);
        }
        rng::shuffle(x.begin(), x.end(), g);
        rng_shuffle_r(&c, y.data(), y.size(), sizeof(wide));
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(y[i].bytes[0], static_cast<unsigned char>(x[i]));
            // Bytes 98 and 99 sit at the very end of the element, so a swap that moved only its
            // first part would be seen here.
            ASSERT_EQ(y[i].bytes[98], static_cast<unsigned char>(x[i]));
            ASSERT_EQ(y[i].bytes[99], static_cast<unsigned char>(x[i] >> 8));
        }
        EXPECT_EQ(g.get_state(), rng_get_state_r(&c));
        // Sorting must give back 0..count-1, which shows that no element was lost or doubled.
        std::vector<int> sorted = x;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> identity(count);
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(sorted, identity);
    }
}

TEST(Shuffle, IsFisherYatesFromTheLastElementDown) {
    // From the first state of a sequence: j = below(i + 1) for i = 3, 2, 1.
    state_sequence s(class5, state_of_word(top_word, class5));
    // A second generator on the same state drives the reference loop, independently of the
    // shuffle.
    state_sequence t(class5, state_of_word(top_word, class5));
    std::array<int, 4> x{0, 1, 2, 3};
    rng::shuffle(x.begin(), x.end(), s.g);
    std::array<int, 4> y{0, 1, 2, 3};
    // The first word is the top one, so below(4) gives 3 and element 3 stays in place. The loop
    // stops after i = 1, before the unsigned index could wrap below 0.
    for (std::uint32_t i = 3; i >= 1; --i) {
        std::swap(y[i], y[t.g.below(i + 1U)]);
    }
    EXPECT_EQ(x, y);
    EXPECT_EQ(s.g, t.g);
    std::array<int, 1> one{5};
    // s.g and t.g were equal just before, so their equality afterwards shows that shuffling one
    // element draws nothing.
    rng::shuffle(one.begin(), one.end(), s.g);
    rng_shuffle_r(&s.c, one.data(), 0, sizeof(int));
    EXPECT_EQ(s.g, t.g);  // no step for fewer than two elements
}

// ---- the standard library face --------------------------------------------

TEST(Urbg, IsAUniformRandomBitGeneratorOfLongPeriodBits) {
    using g_t = rng::generator;
    static_assert(std::is_same_v<g_t::result_type, std::uint32_t>);
    static_assert(std::is_same_v<decltype(std::declval<g_t&>()()), std::uint32_t>);
    // min and max must be constant expressions for the standard algorithms, which derive from them
    // how many random bits one call supplies: 30 here.
    static_assert(g_t::min() == 0U && g_t::max() == top_word);
    // One step per call; the mix is a bijection of the 30-bit words.
    rng::generator h(1U);
    for (const std::uint32_t a : {class5, class3}) {
        rng::generator g;
        g.set_multiplier(a);
        g.seed(1U);
        // 2^18 outputs are four times the longest period tried, so even p = 2^16 is compared over
        // 3 * 2^16 pairs.
        std::vector<std::uint32_t> out(1U << 18U);
        for (std::uint32_t& v : out) {
            const std::uint32_t before = g.get_state();
            v = g();
            ASSERT_EQ(g.get_state(), rng::detail::step(before, a));
            ASSERT_LE(v, top_word);
        }
        // No output bit repeats with a period of 2^16 calls or less.
        for (unsigned bit = 0; bit < 30; ++bit) {
            // Doubling p is enough for periods that are powers of two, the kind the low bits of a
            // generator modulo 2^32 have: a shorter one would show again at 2^16.
            for (std::size_t p = 1; p <= (1U << 16U); p *= 2U) {
                bool same = true;
                for (std::size_t i = 0; i + p < out.size() && same; ++i) {
                    // The exclusive or leaves the bit set where the two outputs differ, and the
                    // first difference ends the loop.
                    same = ((out[i] ^ out[i + p]) >> bit & 1U) == 0U;
                }
                EXPECT_FALSE(same) << "multiplier " << a << ": bit " << bit << " has period " << p;
            }
        }
    }
    // One flag for each value of the upper 20 bits of a mixed word. The 2^20 smallest words would
    // reach just 1024 flags unmixed; thrown at random they would reach about 1 - 1/e of them, some
    // 663000, so 600000 leaves a margin.
    std::vector<bool> hit(1U << 20U);
    for (std::uint32_t w = 0; w < (1U << 20U); ++w) {
        hit[rng::detail::mix_word(w) >> 10U] = true;  // spreads low words over the range
    }
    EXPECT_GT(std::count(hit.begin(), hit.end(), true), 600000);
    // Using real distributions also proves at compile time that the generator meets what the
    // standard library asks of one.
    std::uniform_int_distribution<int> die(1, 6);
    std::normal_distribution<double> normal;
    for (int i = 0; i < 1000; ++i) {
        const int d = die(h);
        EXPECT_TRUE(d >= 1 && d <= 6);
        EXPECT_TRUE(std::isfinite(normal(h)));
    }
}

}  // namespace
