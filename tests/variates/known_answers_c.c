/* The variates against the variate_* records of the table of known answers,
 * from C (C11, the header as C): the _r forms one call at a time and the fills.
 *   known_answers_c <tests/vectors/known_answers.txt>
 * Exits 1 after naming each failed case. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "rng/rng.h"
#include "vectors.h"

/* One record, variate_<name> multiplier state [arguments] state_after v1..v8
 * (tests/vectors/README.md), by calls one at a time (pass 0) and by a fill
 * (pass 1); 0 when both give its values and its final state. */
static int check_record(const char* name, const vectors_record* r) {
    const int uniform = strcmp(name, "uniform") == 0;
    const int normal = strcmp(name, "normal") == 0;
    const int integers = strcmp(name, "below") == 0 || strcmp(name, "shuffle") == 0;
    /* The argument count fixes where the later fields lie: the final state is field 2 + arguments
       and the eight values start at 3 + arguments. For uniform that is field 4 and fields 5 to 12,
       for below 3 and 4 to 11, for normal 2 and 3 to 10. */
    const int arguments = uniform ? 2 : integers ? 1 : 0;
    const uint32_t multiplier = vectors_u32(r, 0);
    const uint32_t start = vectors_u32(r, 1);
    /* Uniform bounds are read as hexadecimal bit patterns, so no decimal rounding can alter them;
       the bound of below and the length of a shuffle are plain decimal integers. */
    const uint64_t arg1 = arguments > 0 ? (uniform ? vectors_hex(r, 2) : vectors_u64(r, 2)) : 0;
    const uint64_t arg2 = arguments > 1 ? vectors_hex(r, 3) : 0;
    const uint32_t final_state = vectors_u32(r, 2 + arguments);
    uint64_t want[8];
    int failures = 0;
    for (int i = 0; i < 8; ++i) {
        want[i] = integers ? vectors_u64(r, 3 + arguments + i) : vectors_hex(r, 3 + arguments + i);
    }
    for (int pass = 0; pass < 2; ++pass) {
        /* Each pass restores a new generator to the record's start, so the fill cannot depend on
           what the single calls drew. */
        const uint32_t saved[3] = {multiplier, start, start};
        rng_generator g;
        uint64_t got[8];
        uint32_t words[8];
        double x[8];
        rng_restore_r(&g, saved);
        if (strcmp(name, "shuffle") == 0) {
            /* Shuffle has no fill, so both passes make the same call. The array has eight items,
               so arg1 must not exceed 8. */
            uint32_t items[8] = {0, 1, 2, 3, 4, 5, 6, 7};
            rng_shuffle_r(&g, items, (size_t)arg1, sizeof items[0]);
            for (int i = 0; i < 8; ++i) {
                got[i] = items[i];
            }
        } else if (strcmp(name, "below") == 0) {
            if (pass == 1) {
                rng_fill_below_r(&g, words, 8, (uint32_t)arg1);
            }
            for (int i = 0; i < 8; ++i) {
                /* In pass 1 this only copies the filled words; a further draw here would move the
                   generator past the recorded final state. */
                got[i] = pass == 1 ? words[i] : rng_below_r(&g, (uint32_t)arg1);
            }
        } else {
            if (pass == 1) {
                if (uniform) {
                    rng_fill_uniform_r(&g, x, 8, vectors_double(arg1), vectors_double(arg2));
                } else if (normal) {
                    rng_fill_normal_r(&g, x, 8);
                } else {
                    rng_fill_exponential_r(&g, x, 8);
                }
            }
            for (int i = 0; i < 8; ++i) {
                if (pass == 0) {
                    x[i] = uniform  ? rng_uniform_r(&g, vectors_double(arg1), vectors_double(arg2))
                           : normal ? rng_normal_r(&g)
                                    : rng_exponential_r(&g);
                }
                /* Doubles are compared by their bits, so a difference in the last place or in the
                   sign of a zero fails. */
                got[i] = vectors_bits(x[i]);
            }
        }
        /* The state check catches a form that returns the right values but advances the generator
           by a different number of steps. */
        if (memcmp(got, want, sizeof got) != 0 || rng_get_state_r(&g) != final_state) {
            printf("FAIL (%s): variate_%s, line %d of the known answers\n",
                   pass == 0 ? "calls" : "fill", name, r->line);
            ++failures;
        }
    }
    return failures;
}

int main(int argc, char** argv) {
    static const char* const names[] = {"below", "uniform", "exponential", "normal", "shuffle"};
    int cases = 0;
    int failures = 0;
    if (argc != 2) {
        fputs("usage: known_answers_c <known_answers.txt>\n", stderr);
        return 2;
    }
    for (size_t k = 0; k < sizeof names / sizeof names[0]; ++k) {
        char key[32];
        vectors_record r;
        snprintf(key, sizeof key, "variate_%s", names[k]);
        /* The index i picks the records of one key in turn, until vectors_get returns 0. */
        for (int i = 0; vectors_get(argv[1], key, i, &r); ++i) {
            failures += check_record(names[k], &r);
            ++cases;
        }
    }
    /* Without this floor, a table lacking these records would run no checks and still exit with 0. */
    if (cases < 200) {
        printf("FAIL: only %d cases read from %s\n", cases, argv[1]);
        ++failures;
    }
    printf("%d cases, %d failed\n", cases, failures);
    return failures == 0 ? 0 : 1;
}
