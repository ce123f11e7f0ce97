/* The variates against the variate_* records of the table of known answers,
 * from C (C11, the header as C): the _r forms one call at a time and the fills.
 *   known_answers_c <tests/vectors/known_answers.txt>
 * Exits 1 after naming each failed case. */
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include "rng/rng.h"

static double double_of(int64_t bits) {
    double x;
    memcpy(&x, &bits, sizeof x);
    return x;
}

static int64_t bits_of(double x) {
    int64_t b;
    memcpy(&b, &x, sizeof b);
    return b;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: known_answers_c <known_answers.txt>\n", stderr);
        return 2;
    }
    FILE* in = fopen(argv[1], "r");
    if (in == NULL) {
        perror(argv[1]);
        return 1;
    }
    char line[1024];
    int cases = 0;
    int failures = 0;
    while (fgets(line, sizeof line, in) != NULL) {
        /* variate_<name> multiplier state [arguments] state_after v1..v8
         * (tests/vectors/README.md); doubles as 16 hexadecimal digits. */
        char name[32];
        char rest[1024];
        uint32_t multiplier, start, final_state;
        int64_t arg1 = 0, arg2 = 0, v[8];
        if (sscanf(line, "variate_%31s %" SCNu32 " %" SCNu32 " %1023[^\n]", name, &multiplier,
                   &start, rest) != 4) {
            continue;
        }
        const int doubles = strcmp(name, "below") != 0 && strcmp(name, "shuffle") != 0;
        const char* p = rest;
        int used = 0;
        uint64_t a = 0, b = 0;
        if (strcmp(name, "uniform") == 0) {
            sscanf(p, "%" SCNx64 " %" SCNx64 "%n", &a, &b, &used);
        } else if (!doubles) {
            sscanf(p, "%" SCNu64 "%n", &a, &used);
        }
        memcpy(&arg1, &a, sizeof a);
        memcpy(&arg2, &b, sizeof b);
        p += used;
        sscanf(p, " %" SCNu32 "%n", &final_state, &used);
        p += used;
        int ok = 1;
        for (int i = 0; i < 8; ++i) {
            uint64_t x = 0;
            ok = ok && sscanf(p, doubles ? " %" SCNx64 "%n" : " %" SCNu64 "%n", &x, &used) == 1;
            p += used;
            memcpy(&v[i], &x, sizeof x);
        }
        if (!ok) {
            printf("FAIL: cannot read %s", line);
            ++failures;
            continue;
        }
        ++cases;
        for (int pass = 0; pass < 2; ++pass) { /* 0: calls, 1: a fill */
            const uint32_t saved[3] = {multiplier, start, start};
            rng_generator g;
            rng_restore_r(&g, saved);
            int64_t got[8];
            uint32_t words[8];
            double x[8];
            if (strcmp(name, "shuffle") == 0) {
                uint32_t items[8] = {0, 1, 2, 3, 4, 5, 6, 7};
                rng_shuffle_r(&g, items, 8, sizeof items[0]);
                for (int i = 0; i < 8; ++i) {
                    got[i] = items[i];
                }
            } else if (strcmp(name, "below") == 0) {
                if (pass == 1) {
                    rng_fill_below_r(&g, words, 8, (uint32_t)arg1);
                }
                for (int i = 0; i < 8; ++i) {
                    got[i] = pass == 1 ? words[i] : rng_below_r(&g, (uint32_t)arg1);
                }
            } else {
                const int uniform = strcmp(name, "uniform") == 0;
                const int normal = strcmp(name, "normal") == 0;
                if (pass == 1) {
                    if (uniform) {
                        rng_fill_uniform_r(&g, x, 8, double_of(arg1), double_of(arg2));
                    } else if (normal) {
                        rng_fill_normal_r(&g, x, 8);
                    } else {
                        rng_fill_exponential_r(&g, x, 8);
                    }
                }
                for (int i = 0; i < 8; ++i) {
                    if (pass == 0) {
                        x[i] = uniform  ? rng_uniform_r(&g, double_of(arg1), double_of(arg2))
                               : normal ? rng_normal_r(&g)
                                        : rng_exponential_r(&g);
                    }
                    got[i] = bits_of(x[i]);
                }
            }
            if (memcmp(got, v, sizeof got) != 0 || rng_get_state_r(&g) != final_state) {
                printf("FAIL (%s): %s", pass == 0 ? "calls" : "fill", line);
                ++failures;
            }
        }
    }
    fclose(in);
    if (cases < 200) {
        printf("FAIL: only %d cases read from %s\n", cases, argv[1]);
        ++failures;
    }
    printf("%d cases, %d failed\n", cases, failures);
    return failures == 0 ? 0 : 1;
}
