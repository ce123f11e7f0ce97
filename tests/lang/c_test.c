/* The library from C, built with nothing but the installed headers and the
 * pkg-config flags: the exact draws and words of every operation, the
 * process-wide generator and generators of the caller's own. Compiles as C99
 * and C11; c_test_second.c is a second translation unit including rng.h.
 * RNG_EXPECTED_VERSION is the version of the build that was installed.
 * Exits 0 when every check holds; names each failed check otherwise. */
#include <rng/rng.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

double second_unit_next(void);

static int failures = 0;

static void check(int ok, const char* what, int line) {
    if (!ok) {
        fprintf(stderr, "c_test.c:%d: failed: %s\n", line, what);
        ++failures;
    }
}
#define CHECK(condition) check((condition) ? 1 : 0, #condition, __LINE__)

static uint64_t bits(double d) {
    uint64_t b;
    memcpy(&b, &d, sizeof b);
    return b;
}

static double from_bits(uint64_t b) {
    double d;
    memcpy(&d, &b, sizeof d);
    return d;
}

/* The first five states and draws from seed 1; the draws are
 * 0.1545084968675793, 0.9817387110093518, 0.35125617426839767,
 * 0.825832311297298 and 0.5432753704956981. */
static const uint32_t first_states[5] = {663608941U, 4216535657U, 1508633781U, 3546922769U,
                                         2333349949U};
static const uint64_t first_draws[5] = {0x3FC3C6EF36800C2DU, 0x3FEF6A674D201358U,
                                        0x3FD67AFB2D400DD7U, 0x3FEA6D37E2201045U,
                                        0x3FE1628307A00AB4U};
static const uint32_t state_10000 = 1907523137U; /* the state after 10000 draws from seed 1 */

enum { fill_count = 1001 }; /* odd, so that a block path has a tail */

static void check_constants(void) {
    CHECK(bits(SCALE) == 0x3DF00000000009DAU);
    CHECK(DEFAULT_MULTIPLIER == 663608941U);
#if defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
    CHECK(_Generic(SCALE, double : 1, default : 0));
    CHECK(_Generic(DEFAULT_MULTIPLIER, uint32_t : 1, default : 0));
#endif
    CHECK(RNG_VERSION == RNG_EXPECTED_VERSION);
    CHECK(rng_version() == RNG_VERSION);
}

/* Runs first, in a process where nothing has touched the generator. */
static void check_program_start(void) {
    CHECK(rng_get_seed() == 0U);
    CHECK(rng_get_state() == 0U);
    CHECK(rng_get_multiplier() == DEFAULT_MULTIPLIER);
    CHECK(bits(rng_next()) == 0U);
    CHECK(rng_get_state() == 0U);
}

static void check_seeds(void) {
    static const uint32_t cases[][2] = {
        {0U, 1U},
        {1U, 1U},
        {2U, 3U},
        {663608940U, 663608941U},
        {4294967294U, 4294967295U},
        {4294967295U, 4294967295U},
    };
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        rng_seed(cases[i][0]);
        CHECK(rng_get_seed() == cases[i][1]);
        CHECK(rng_get_state() == cases[i][1]);
    }
}

static void check_sequence(void) {
    int i;
    rng_seed(1U);
    for (i = 0; i < 5; ++i) {
        const double draw = rng_next();
        CHECK(bits(draw) == first_draws[i]);
        CHECK(rng_get_state() == first_states[i]);
        CHECK(bits(draw) == bits((double)first_states[i] * SCALE));
    }
    rng_restart();
    CHECK(rng_get_state() == 1U);
    CHECK(bits(rng_next()) == first_draws[0]);
    CHECK(bits(second_unit_next()) == first_draws[1]);

    rng_seed(1U);
    for (i = 0; i < 10000; ++i) {
        (void)rng_next();
    }
    CHECK(rng_get_state() == state_10000);
    CHECK(rng_get_seed() == 1U);
}

static void check_fill_and_skip(void) {
    static double filled[fill_count + 2];
    size_t i;
    int all_equal = 1;
    const uint64_t guard = bits(-2.0);
    uint32_t end_state;

    filled[0] = filled[fill_count + 1] = -2.0;
    rng_seed(1U);
    rng_fill(filled + 1, fill_count);
    end_state = rng_get_state();
    rng_restart();
    for (i = 1; i <= fill_count; ++i) {
        all_equal &= bits(filled[i]) == bits(rng_next());
    }
    CHECK(all_equal);
    CHECK(end_state == rng_get_state());
    CHECK(bits(filled[0]) == guard && bits(filled[fill_count + 1]) == guard);
    rng_fill(filled, 0U);
    CHECK(bits(filled[0]) == guard && rng_get_state() == end_state);

    rng_seed(1U);
    rng_skip(10000);
    CHECK(rng_get_state() == state_10000);
    rng_skip(-9999);
    CHECK(rng_get_state() == first_states[0]);
    rng_skip((int64_t)1 << 30); /* the period of the multiplier's powers */
    CHECK(rng_get_state() == first_states[0]);
    rng_skip(INT64_MIN);
    CHECK(rng_get_state() == first_states[0]);
    rng_skip(-1);
    CHECK(rng_get_state() == 1U && rng_get_seed() == 1U);
}

static void check_multiplier_and_checkpoints(void) {
    static const uint32_t cases[][2] = {
        {663608941U, 663608941U},   {3U, 3U}, {5U, 5U}, {0U, 5U}, {8U, 13U},
        {4294967295U, 4294967293U},
    };
    uint32_t saved[3];
    uint32_t odd[3] = {8U, 7U, 12345U};
    double after[3];
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        rng_set_multiplier(cases[i][0]);
        CHECK(rng_get_multiplier() == cases[i][1]);
    }
    rng_set_multiplier(DEFAULT_MULTIPLIER);

    rng_seed(12345U);
    (void)rng_next();
    rng_save(saved);
    CHECK(saved[0] == DEFAULT_MULTIPLIER && saved[1] == 12345U && saved[2] == rng_get_state());
    for (i = 0; i < 3; ++i) {
        after[i] = rng_next();
    }
    rng_seed(99U);
    rng_set_multiplier(3U);
    rng_restore(saved);
    CHECK(rng_get_multiplier() == DEFAULT_MULTIPLIER && rng_get_seed() == 12345U);
    for (i = 0; i < 3; ++i) {
        CHECK(bits(rng_next()) == bits(after[i]));
    }
    /* The multiplier goes through the class rule; seed and state exactly. */
    rng_restore(odd);
    CHECK(rng_get_multiplier() == 13U && rng_get_seed() == 7U && rng_get_state() == 12345U);
    rng_set_multiplier(DEFAULT_MULTIPLIER);
}

static void check_own_generators(void) {
    rng_generator g = RNG_GENERATOR_INIT;
    rng_generator h;
    rng_generator copy;
    double filled[fill_count];
    uint32_t saved[3];
    const uint32_t process_state = rng_get_state();
    size_t i;
    int all_equal = 1;

    CHECK(rng_get_multiplier_r(&g) == DEFAULT_MULTIPLIER && rng_get_seed_r(&g) == 0U &&
          rng_get_state_r(&g) == 0U);
    CHECK(bits(rng_next_r(&g)) == 0U);
    rng_seed_r(&g, 1U);
    for (i = 0; i < 5; ++i) {
        CHECK(bits(rng_next_r(&g)) == first_draws[i]);
    }
    CHECK(rng_get_state() == process_state); /* the process-wide one is untouched */

    copy = g; /* a copy continues the same sequence on its own */
    CHECK(bits(rng_next_r(&copy)) == bits(rng_next_r(&g)));

    rng_seed_r(&h, 5U); /* whatever h held, init gives the program-start values */
    rng_init_r(&h);
    CHECK(rng_get_multiplier_r(&h) == DEFAULT_MULTIPLIER && rng_get_seed_r(&h) == 0U &&
          rng_get_state_r(&h) == 0U);

    rng_restart_r(&g);
    rng_skip_r(&g, 10000);
    CHECK(rng_get_state_r(&g) == state_10000);

    rng_seed_r(&h, 1U);
    rng_fill_r(&h, filled, fill_count);
    rng_restart_r(&g);
    for (i = 0; i < fill_count; ++i) {
        all_equal &= bits(filled[i]) == bits(rng_next_r(&g));
    }
    CHECK(all_equal && rng_get_state_r(&g) == rng_get_state_r(&h));

    rng_set_multiplier_r(&g, 8U);
    CHECK(rng_get_multiplier_r(&g) == 13U);
    rng_save_r(&g, saved);
    rng_init_r(&h);
    rng_restore_r(&h, saved);
    CHECK(bits(rng_next_r(&h)) == bits(rng_next_r(&g)));
    CHECK(rng_get_state() == process_state);
}

/* A caller built with -ffp-contract=fast (and FMA) may fuse a multiply with
 * the subtraction that follows it; the draw's own multiply happens inside the
 * library, so what the caller subtracts from is the rounded draw. */
static void check_rounded_under_contraction(void) {
    volatile double half = 0.5;
    const double c = half;
    int i;
    rng_seed(1U);
    for (i = 0; i < 5; ++i) {
        const double shifted = rng_next() - c;
        CHECK(bits(shifted) == bits(from_bits(first_draws[i]) - c));
    }
}

int main(void) {
    check_program_start();
    check_constants();
    check_seeds();
    check_sequence();
    check_fill_and_skip();
    check_multiplier_and_checkpoints();
    check_own_generators();
    check_rounded_under_contraction();
    if (failures != 0) {
        fprintf(stderr, "c_test: %d checks failed\n", failures);
        return 1;
    }
    puts("c_test: all checks passed");
    return 0;
}
