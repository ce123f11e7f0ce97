/* The variates and the draws against the table of known answers, from C
 * (C11, the header as C): the variate_* records by the _r forms one call at a
 * time and by the fills, and the sequence records by rng_next_r and rng_fill_r.
 *   known_answers_c <tests/vectors/known_answers.txt>
 * Each fill is long enough to run the vector kernels (a record's eight values,
 * then more): its first values must be the record's, the rest what the calls
 * go on to give. Exits 1 after naming each failed case. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "rng/rng.h"
#include "vectors.h"

enum { known = 8, extra = 1000, filled = known + extra };

/* The next value of variate name by one call, as a bit pattern (or integer). */
static uint64_t call(const char* name, rng_generator* g, uint64_t arg1, uint64_t arg2) {
    if (strcmp(name, "below") == 0) {
        return rng_below_r(g, (uint32_t)arg1);
    }
    if (strcmp(name, "uniform") == 0) {
        return vectors_bits(rng_uniform_r(g, vectors_double(arg1), vectors_double(arg2)));
    }
    return vectors_bits(strcmp(name, "normal") == 0 ? rng_normal_r(g) : rng_exponential_r(g));
}

/* The next n values of variate name by its fill, into got[0..n). */
static void fill(const char* name, rng_generator* g, uint64_t arg1, uint64_t arg2, uint64_t* got,
                 size_t n) {
    static double x[filled];
    static uint32_t words[filled];
    size_t i;
    if (strcmp(name, "below") == 0) {
        rng_fill_below_r(g, words, n, (uint32_t)arg1);
        for (i = 0; i < n; ++i) {
            got[i] = words[i];
        }
        return;
    }
    if (strcmp(name, "uniform") == 0) {
        rng_fill_uniform_r(g, x, n, vectors_double(arg1), vectors_double(arg2));
    } else if (strcmp(name, "normal") == 0) {
        rng_fill_normal_r(g, x, n);
    } else {
        rng_fill_exponential_r(g, x, n);
    }
    for (i = 0; i < n; ++i) {
        got[i] = vectors_bits(x[i]);
    }
}

/* One record, variate_<name> multiplier state [arguments] state_after v1..v8
 * (tests/vectors/README.md); the number of failed checks. */
static int check_record(const char* name, const vectors_record* r) {
    const int uniform = strcmp(name, "uniform") == 0;
    const int integers = strcmp(name, "below") == 0 || strcmp(name, "shuffle") == 0;
    const int arguments = uniform ? 2 : integers ? 1 : 0;
    const uint32_t multiplier = vectors_u32(r, 0);
    const uint32_t start = vectors_u32(r, 1);
    const uint64_t arg1 = arguments > 0 ? (uniform ? vectors_hex(r, 2) : vectors_u64(r, 2)) : 0;
    const uint64_t arg2 = arguments > 1 ? vectors_hex(r, 3) : 0;
    const uint32_t final_state = vectors_u32(r, 2 + arguments);
    const uint32_t saved[3] = {multiplier, start, start};
    static uint64_t want[filled];
    static uint64_t got[filled];
    rng_generator g;
    uint32_t state_after_calls;
    int failures = 0;
    int i;
    for (i = 0; i < known; ++i) {
        want[i] = integers ? vectors_u64(r, 3 + arguments + i) : vectors_hex(r, 3 + arguments + i);
    }
    rng_restore_r(&g, saved);
    if (strcmp(name, "shuffle") == 0) {
        uint32_t items[known] = {0, 1, 2, 3, 4, 5, 6, 7};
        rng_shuffle_r(&g, items, (size_t)arg1, sizeof items[0]);
        for (i = 0; i < known; ++i) {
            got[i] = items[i];
        }
        if (memcmp(got, want, known * sizeof got[0]) != 0 || rng_get_state_r(&g) != final_state) {
            printf("FAIL: variate_shuffle, line %d of the known answers\n", r->line);
            ++failures;
        }
        return failures;
    }
    for (i = 0; i < known; ++i) {
        got[i] = call(name, &g, arg1, arg2);
    }
    if (memcmp(got, want, known * sizeof got[0]) != 0 || rng_get_state_r(&g) != final_state) {
        printf("FAIL (calls): variate_%s, line %d of the known answers\n", name, r->line);
        ++failures;
    }
    for (i = known; i < filled; ++i) {
        want[i] = call(name, &g, arg1, arg2); /* checked against the record above */
    }
    state_after_calls = rng_get_state_r(&g);
    rng_restore_r(&g, saved);
    fill(name, &g, arg1, arg2, got, filled);
    if (memcmp(got, want, filled * sizeof got[0]) != 0 ||
        rng_get_state_r(&g) != state_after_calls) {
        printf("FAIL (fill): variate_%s, line %d of the known answers\n", name, r->line);
        ++failures;
    }
    return failures;
}

/* One record, sequence multiplier seed n state bits: the draw n and the state
 * after it by n calls of rng_next_r, and every draw of one rng_fill_r of n
 * draws and more equal to the calls'. */
static int check_sequence(const vectors_record* r) {
    static double by_fill[10000 + extra];
    const uint32_t n = vectors_u32(r, 2);
    const size_t count = (size_t)n + extra;
    rng_generator g = RNG_GENERATOR_INIT;
    rng_generator h = RNG_GENERATOR_INIT;
    uint64_t last = 0;
    int same = 1;
    size_t i;
    if (count > sizeof by_fill / sizeof by_fill[0]) {
        printf("FAIL: sequence of %u draws, line %d: longer than this test's buffer\n", n, r->line);
        return 1;
    }
    rng_set_multiplier_r(&g, vectors_u32(r, 0));
    rng_seed_r(&g, vectors_u32(r, 1));
    h = g;
    rng_fill_r(&h, by_fill, count);
    for (i = 0; i < count; ++i) {
        const uint64_t bits = vectors_bits(rng_next_r(&g));
        same &= bits == vectors_bits(by_fill[i]);
        if (i + 1 == n) {
            last = bits;
            if (rng_get_state_r(&g) != vectors_u32(r, 3)) {
                same = 0;
            }
        }
    }
    if (!same || last != vectors_hex(r, 4) || rng_get_state_r(&h) != rng_get_state_r(&g)) {
        printf("FAIL: sequence, line %d of the known answers\n", r->line);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    static const char* const names[] = {"below", "uniform", "exponential", "normal", "shuffle"};
    int cases = 0;
    int failures = 0;
    vectors_record r;
    int i;
    if (argc != 2) {
        fputs("usage: known_answers_c <known_answers.txt>\n", stderr);
        return 2;
    }
    for (size_t k = 0; k < sizeof names / sizeof names[0]; ++k) {
        char key[32];
        snprintf(key, sizeof key, "variate_%s", names[k]);
        for (i = 0; vectors_get(argv[1], key, i, &r); ++i) {
            failures += check_record(names[k], &r);
            ++cases;
        }
    }
    for (i = 0; vectors_get(argv[1], "sequence", i, &r); ++i) {
        failures += check_sequence(&r);
        ++cases;
    }
    if (cases < 200) {
        printf("FAIL: only %d cases read from %s\n", cases, argv[1]);
        ++failures;
    }
    printf("%d cases, %d failed\n", cases, failures);
    return failures == 0 ? 0 : 1;
}
