/* The library from C, built with nothing but the installed headers and the
 * pkg-config flags: the exact draws and words of every operation, the
 * process-wide generator and generators of the caller's own. Compiles as C99
 * and C11; c_test_second.c is a second translation unit including rng.h.
 * c_test_names.c is a unit whose own names clash with the short ones.
 * RNG_EXPECTED_VERSION is the version of the build that was installed; the
 * known answers come from the file named by the first argument.
 * Also built with a caller's floating-point settings (-Ofast, x87 arithmetic,
 * contraction into FMA): every check compares bits as integers, against the
 * known draws or against rng_next_r, whose draws the library computes.
 * Exits 0 when every check holds; names each failed check otherwise. */
#include <float.h>
#include <rng/rng.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vectors.h"

double second_unit_next(void);
int names_unit_ok(uint32_t multiplier, uint64_t scale_bits);

static int failures = 0;

static void check(int ok, const char* what, int line) {
    if (!ok) {
        fprintf(stderr, "c_test.c:%d: failed: %s\n", line, what);
        ++failures;
    }
}
#define CHECK(condition) check((condition) ? 1 : 0, #condition, __LINE__)

static const char* answers; /* the known answers' file */

/* The first five states and draws from seed 1, and the state after 10000. */
static uint32_t first_states[5];
static uint64_t first_draws[5];
static uint32_t state_10000;

static void load_sequence(void) {
    vectors_record r;
    char n[8];
    int i;
    for (i = 0; i < 5; ++i) {
        sprintf(n, "%d", i + 1);
        vectors_find(answers, "sequence", "663608941", "1", n, &r);
        first_states[i] = vectors_u32(&r, 3);
        first_draws[i] = vectors_hex(&r, 4);
    }
    vectors_find(answers, "sequence", "663608941", "1", "10000", &r);
    state_10000 = vectors_u32(&r, 3);
}

enum { fill_count = 1001 }; /* odd, so that a block path has a tail */

static void check_constants(void) {
    vectors_record r;
    uint64_t scale_bits;
    uint32_t multiplier;
    vectors_only(answers, "scale", &r);
    scale_bits = vectors_hex(&r, 0);
    vectors_only(answers, "default_multiplier", &r);
    multiplier = vectors_u32(&r, 0);
    CHECK(vectors_bits(RNG_SCALE) == scale_bits);
    CHECK(vectors_bits(SCALE) == scale_bits);
    CHECK(RNG_DEFAULT_MULTIPLIER == multiplier);
    CHECK(DEFAULT_MULTIPLIER == multiplier);
    CHECK(names_unit_ok(multiplier, scale_bits));
#if defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
    CHECK(_Generic(SCALE, double : 1, default : 0));
    CHECK(_Generic(DEFAULT_MULTIPLIER, uint32_t : 1, default : 0));
    CHECK(_Generic(RNG_SCALE, double : 1, default : 0));
    CHECK(_Generic(RNG_DEFAULT_MULTIPLIER, uint32_t : 1, default : 0));
#endif
    CHECK(RNG_VERSION == RNG_EXPECTED_VERSION);
    CHECK(rng_version() == RNG_VERSION);
}

/* Runs first, in a process where nothing has touched the generator. */
static void check_program_start(void) {
    CHECK(rng_get_seed() == 0U);
    CHECK(rng_get_state() == 0U);
    CHECK(rng_get_multiplier() == DEFAULT_MULTIPLIER);
    CHECK(vectors_bits(rng_next()) == 0U);
    CHECK(rng_get_state() == 0U);
}

static void check_seeds(void) {
    vectors_record r;
    int i;
    for (i = 0; vectors_get(answers, "seed", i, &r); ++i) {
        rng_seed(vectors_u32(&r, 0));
        CHECK(rng_get_seed() == vectors_u32(&r, 1));
        CHECK(rng_get_state() == vectors_u32(&r, 1));
    }
    CHECK(i > 0);
}

static void check_sequence(void) {
    int i;
    rng_seed(1U);
    for (i = 0; i < 5; ++i) {
        const double draw = rng_next();
        CHECK(vectors_bits(draw) == first_draws[i]);
        CHECK(rng_get_state() == first_states[i]);
#if FLT_EVAL_METHOD == 0 /* x87 would round this file's own product twice */
        CHECK(vectors_bits(draw) == vectors_bits((double)first_states[i] * SCALE));
#endif
    }
    rng_restart();
    CHECK(rng_get_state() == 1U);
    CHECK(vectors_bits(rng_next()) == first_draws[0]);
    CHECK(vectors_bits(second_unit_next()) == first_draws[1]);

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
    const uint64_t guard = vectors_bits(-2.0);
    uint32_t end_state;

    filled[0] = filled[fill_count + 1] = -2.0;
    rng_seed(1U);
    rng_fill(filled + 1, fill_count);
    end_state = rng_get_state();
    rng_restart();
    for (i = 1; i <= fill_count; ++i) {
        all_equal &= vectors_bits(filled[i]) == vectors_bits(rng_next());
    }
    CHECK(all_equal);
    CHECK(end_state == rng_get_state());
    CHECK(vectors_bits(filled[0]) == guard && vectors_bits(filled[fill_count + 1]) == guard);
    rng_fill(filled, 0U);
    CHECK(vectors_bits(filled[0]) == guard && rng_get_state() == end_state);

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
    vectors_record r;
    uint32_t saved[3];
    uint32_t odd[3];
    double after[3];
    int i;
    for (i = 0; vectors_get(answers, "multiplier", i, &r); ++i) {
        rng_set_multiplier(vectors_u32(&r, 0));
        CHECK(rng_get_multiplier() == vectors_u32(&r, 1));
    }
    CHECK(i > 0);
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
        CHECK(vectors_bits(rng_next()) == vectors_bits(after[i]));
    }
    /* The multiplier goes through the class rule; seed and state exactly. */
    vectors_find(answers, "restore", "8", "7", "12345", &r);
    for (i = 0; i < 3; ++i) {
        odd[i] = vectors_u32(&r, i);
    }
    rng_restore(odd);
    CHECK(rng_get_multiplier() == vectors_u32(&r, 3) && rng_get_seed() == vectors_u32(&r, 4) &&
          rng_get_state() == vectors_u32(&r, 5));
    /* The checked form takes the saved words and refuses zeros, unchanged. */
    CHECK(rng_restore_checked(saved) == 0 && rng_get_seed() == 12345U);
    for (i = 0; i < 3; ++i) {
        odd[i] = 0U;
    }
    CHECK(rng_restore_checked(odd) != 0 && rng_get_seed() == 12345U &&
          rng_get_state() == saved[2] && rng_get_multiplier() == DEFAULT_MULTIPLIER);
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
    CHECK(vectors_bits(rng_next_r(&g)) == 0U);
    rng_seed_r(&g, 1U);
    for (i = 0; i < 5; ++i) {
        CHECK(vectors_bits(rng_next_r(&g)) == first_draws[i]);
    }
    CHECK(rng_get_state() == process_state); /* the process-wide one is untouched */

    copy = g; /* a copy continues the same sequence on its own */
    CHECK(vectors_bits(rng_next_r(&copy)) == vectors_bits(rng_next_r(&g)));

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
        all_equal &= vectors_bits(filled[i]) == vectors_bits(rng_next_r(&g));
    }
    CHECK(all_equal && rng_get_state_r(&g) == rng_get_state_r(&h));

    rng_set_multiplier_r(&g, 8U);
    CHECK(rng_get_multiplier_r(&g) == 13U);
    rng_save_r(&g, saved);
    rng_init_r(&h);
    rng_restore_r(&h, saved);
    CHECK(vectors_bits(rng_next_r(&h)) == vectors_bits(rng_next_r(&g)));
    rng_save_r(&g, saved);
    CHECK(rng_restore_checked_r(&h, saved) == 0 && rng_get_state_r(&h) == saved[2]);
    saved[2] += 1U; /* an even state beside an odd seed */
    CHECK(rng_restore_checked_r(&h, saved) != 0 && rng_get_state_r(&h) == saved[2] - 1U);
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
        CHECK(vectors_bits(shifted) == vectors_bits(vectors_double(first_draws[i]) - c));
    }
}

/* The inline draw against rng_next_r, draw for draw, also as the caller
 * uses it: a caller that contracts may fuse a multiply it can see into the
 * subtraction that follows, so the draw must be rounded before it. */
static void check_inline_draws(void) {
    enum { count = 200000 };
    volatile double half = 0.5;
    const double c = half;
    rng_generator g = RNG_GENERATOR_INIT;
    rng_generator h = RNG_GENERATOR_INIT;
    int i;
    int same = 1;
    int shifted_same = 1;
    CHECK(vectors_bits(rng_next_inline_r(&g)) == 0U && rng_get_state_r(&g) == 0U); /* unseeded */
    rng_seed_r(&g, 1U);
    for (i = 0; i < 5; ++i) {
        CHECK(vectors_bits(rng_next_inline_r(&g)) == first_draws[i]);
        CHECK(rng_get_state_r(&g) == first_states[i]);
    }
    rng_seed_r(&g, 4294967295U);
    rng_seed_r(&h, 4294967295U);
    rng_set_multiplier_r(&g, 3U); /* the other class of multipliers too */
    rng_set_multiplier_r(&h, 3U);
    for (i = 0; i < count; ++i) {
        const double shifted = rng_next_inline_r(&g) - c;
        const double reference = rng_next_r(&h);
        shifted_same &= vectors_bits(shifted) == vectors_bits(reference - c);
        same &= vectors_bits(rng_next_inline_r(&g)) == vectors_bits(rng_next_r(&h));
    }
    CHECK(same && shifted_same && rng_get_state_r(&g) == rng_get_state_r(&h));
#if defined(__FAST_MATH__) || FLT_EVAL_METHOD != 0
    CHECK(RNG_INLINE_DRAW == 0); /* such settings send the draw to the library */
#endif
}

/* The parallel fills write the serial fills' bytes and leave the generator
 * where they leave it, for every thread count, from sizes below one thread's
 * share to past the streaming threshold (32 MiB of draws), on both multiplier
 * classes; the process-wide forms as their generator. */
static void check_parallel_fills(void) {
    static const unsigned threads[] = {0U, 1U, 2U, 3U, 8U, 64U};
    static const size_t sizes[] = {0U, 5U, 300007U, (size_t)1 << 22 | 4099U};
    const size_t most = (size_t)1 << 22 | 4099U;
    double* expected = (double*)malloc(most * sizeof(double));
    double* got = (double*)malloc(most * sizeof(double));
    uint32_t* states = (uint32_t*)malloc(most * sizeof(uint32_t));
    uint32_t* states_got = (uint32_t*)malloc(most * sizeof(uint32_t));
    uint32_t saved[3];
    uint32_t end;
    size_t s, t;
    int kind;
    CHECK(expected != NULL && got != NULL && states != NULL && states_got != NULL);
    if (expected == NULL || got == NULL || states == NULL || states_got == NULL) {
        return;
    }
    for (s = 0; s < sizeof sizes / sizeof sizes[0]; ++s) {
        const size_t n = sizes[s];
        for (kind = 0; kind < 5; ++kind) {
            rng_generator from = RNG_GENERATOR_INIT;
            rng_generator serial;
            rng_set_multiplier_r(&from, kind % 2 == 0 ? DEFAULT_MULTIPLIER : 2891336451U);
            rng_seed_r(&from, 2024U + (uint32_t)kind);
            serial = from;
            switch (kind) {
                case 0:
                    rng_fill_r(&serial, expected, n);
                    break;
                case 1:
                    rng_fill_uniform_r(&serial, expected, n, -1.0, 3.0);
                    break;
                case 2:
                    rng_fill_exponential_r(&serial, expected, n);
                    break;
                case 3:
                    rng_fill_normal_r(&serial, expected, n);
                    break;
                default:
                    rng_fill_states_r(&serial, states, n);
                    break;
            }
            for (t = 0; t < sizeof threads / sizeof threads[0]; ++t) {
                rng_generator g = from;
                switch (kind) {
                    case 0:
                        rng_fill_parallel_r(&g, got, n, threads[t]);
                        break;
                    case 1:
                        rng_fill_uniform_parallel_r(&g, got, n, -1.0, 3.0, threads[t]);
                        break;
                    case 2:
                        rng_fill_exponential_parallel_r(&g, got, n, threads[t]);
                        break;
                    case 3:
                        rng_fill_normal_parallel_r(&g, got, n, threads[t]);
                        break;
                    default:
                        rng_fill_states_parallel_r(&g, states_got, n, threads[t]);
                        break;
                }
                if (kind == 4) {
                    CHECK(memcmp(states, states_got, n * sizeof(uint32_t)) == 0);
                } else {
                    CHECK(memcmp(expected, got, n * sizeof(double)) == 0);
                }
                CHECK(rng_get_state_r(&g) == rng_get_state_r(&serial) &&
                      rng_get_seed_r(&g) == rng_get_seed_r(&serial) &&
                      rng_get_multiplier_r(&g) == rng_get_multiplier_r(&serial));
            }
        }
    }
    rng_seed(31U);
    rng_save(saved);
    rng_fill_normal(expected, most);
    end = rng_get_state();
    rng_restore(saved);
    rng_fill_normal_parallel(got, most, 0U);
    CHECK(memcmp(expected, got, most * sizeof(double)) == 0 && rng_get_state() == end);
    rng_restore(saved);
    rng_fill(expected, most);
    rng_restore(saved);
    rng_fill_parallel(got, most, 3U);
    CHECK(memcmp(expected, got, most * sizeof(double)) == 0 && rng_get_state() == end);
    rng_restore(saved);
    rng_fill_uniform(expected, most, 0.0, 1.0);
    rng_restore(saved);
    rng_fill_uniform_parallel(got, most, 0.0, 1.0, 8U);
    CHECK(memcmp(expected, got, most * sizeof(double)) == 0);
    rng_restore(saved);
    rng_fill_exponential(expected, most);
    rng_restore(saved);
    rng_fill_exponential_parallel(got, most, 2U);
    CHECK(memcmp(expected, got, most * sizeof(double)) == 0);
    rng_restore(saved);
    rng_fill_states(states, most);
    rng_restore(saved);
    rng_fill_states_parallel(states_got, most, 0U);
    CHECK(memcmp(states, states_got, most * sizeof(uint32_t)) == 0 && rng_get_state() == end);
    free(expected);
    free(got);
    free(states);
    free(states_got);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: c_test KNOWN_ANSWERS\n", stderr);
        return 2;
    }
    answers = argv[1];
    load_sequence();
    check_program_start();
    check_constants();
    check_seeds();
    check_sequence();
    check_fill_and_skip();
    check_multiplier_and_checkpoints();
    check_own_generators();
    check_rounded_under_contraction();
    check_inline_draws();
    check_parallel_fills();
    if (failures != 0) {
        fprintf(stderr, "c_test: %d checks failed\n", failures);
        return 1;
    }
    puts("c_test: all checks passed");
    return 0;
}
