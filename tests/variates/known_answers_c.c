/* The variates against the variate_* records of the table of known answers,
 * from C (C11, the header as C): the _r forms one call at a time and the fills,
 * for every variate the table declares (its `variate` records), called through
 * variate_calls.h by the layout the table gives.
 *   known_answers_c <tests/vectors/known_answers.txt>
 * Exits 1 after naming each failed case, and each kind it cannot read. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "rng/rng.h"
#include "vectors.h"

/* Replays recorded variates through the C functions and counts the mismatches. main walks the
   declarations of the table and hands each to check_variate, which finds the function pointers by
   name and spells the declared types out as a layout string. That string then steers everything:
   run picks the pointer cast by it, and the readers pick hexadecimal doubles or integers by its
   first letter. Each record starts from a restored generator, once for single calls and once for
   the fill, and must match in its values and in its final state. A second walk in main looks for
   variate records without a declaration. */
typedef void (*any_function)(void); /* converted back to its own type to call */

/* The pointers are stored without their signatures, so whoever calls them must cast back to the
   exact type; a call through a different type is undefined behaviour in C. */
typedef struct variate_calls {
    const char* name;
    any_function one_r;
    any_function fill_r; /* NULL for a shuffle */
} variate_calls;

/* Both macros must be defined before variate_calls.h is included inside the array: a NAME of
   normal becomes the string "normal" with rng_normal_r and rng_fill_normal_r. */
#define RNG_VARIATE(NAME) {#NAME, (any_function)rng_##NAME##_r, (any_function)rng_fill_##NAME##_r},
#define RNG_ORDER_VARIATE(NAME) {#NAME, (any_function)rng_##NAME##_r, NULL},
static const variate_calls known[] = {
#include "variate_calls.h"
};

/* Sizes the buffers of both run and check_variate, so a record with more values must be refused
   before run is called. */
enum { max_values = 64 };

/* The layouts this reader calls: result, then the argument types. */
static const char* const layouts[] = {
    "word word", "double", "double double", "double double double", "double word", "order word"};

/* n values of c at g (a shuffle: the order of n elements) into got, by calls
 * (fill 0) or one fill. The layout is one of those above. */
static void run(const variate_calls* c, const char* layout, rng_generator* g, const uint64_t* args,
                int n, int fill, uint64_t* got) {
    const size_t count = (size_t)n;
    uint32_t words[max_values];
    double x[max_values];
    /* The arguments are read in each form before the layout is looked at. This needs two elements
       in args even for a layout with fewer arguments. */
    const uint32_t w = (uint32_t)args[0];
    const double d0 = vectors_double(args[0]);
    const double d1 = vectors_double(args[1]);
    int i;
    /* Shuffling the identity 0..n-1 leaves the order itself in words, which is what the record
       lists. */
    if (strcmp(layout, "order word") == 0) {
        for (i = 0; i < n; ++i) {
            words[i] = (uint32_t)i;
        }
        ((void (*)(rng_generator*, void*, size_t, size_t))c->one_r)(g, words, count,
                                                                    sizeof words[0]);
    } else if (strcmp(layout, "word word") == 0) {
        if (fill) {
            ((void (*)(rng_generator*, uint32_t*, size_t, uint32_t))c->fill_r)(g, words, count, w);
        }
        /* With fill set this loop ends at once, so the values of the fill are not overwritten. */
        for (i = 0; i < n && !fill; ++i) {
            words[i] = ((uint32_t(*)(rng_generator*, uint32_t))c->one_r)(g, w);
        }
    } else if (fill) {
        if (strcmp(layout, "double") == 0) {
            ((void (*)(rng_generator*, double*, size_t))c->fill_r)(g, x, count);
        } else if (strcmp(layout, "double double") == 0) {
            ((void (*)(rng_generator*, double*, size_t, double))c->fill_r)(g, x, count, d0);
        } else if (strcmp(layout, "double word") == 0) {
            ((void (*)(rng_generator*, double*, size_t, uint32_t))c->fill_r)(g, x, count, w);
        } else {
            ((void (*)(rng_generator*, double*, size_t, double, double))c->fill_r)(g, x, count, d0,
                                                                                   d1);
        }
    } else {
        for (i = 0; i < n; ++i) {
            if (strcmp(layout, "double") == 0) {
                x[i] = ((double (*)(rng_generator*))c->one_r)(g);
            } else if (strcmp(layout, "double double") == 0) {
                x[i] = ((double (*)(rng_generator*, double))c->one_r)(g, d0);
            } else if (strcmp(layout, "double word") == 0) {
                x[i] = ((double (*)(rng_generator*, uint32_t))c->one_r)(g, w);
            } else {
                /* Reached by "double double double" alone, since check_variate refuses layouts
                   outside the list. */
                x[i] = ((double (*)(rng_generator*, double, double))c->one_r)(g, d0, d1);
            }
        }
    }
    /* 'd' marks a double result; "word" and "order" layouts both left their results in words. */
    for (i = 0; i < n; ++i) {
        got[i] = layout[0] == 'd' ? vectors_bits(x[i]) : words[i];
    }
}

/* The records of one declared variate; the number failed, *cases counting them. */
static int check_variate(const char* path, const vectors_record* d, int* cases) {
    const char* name = vectors_text(d, 0);
    const variate_calls* c = NULL;
    char layout[128] = "";
    char key[64];
    const int arguments = d->count - 2;
    vectors_record r;
    int failures = 0;
    int found = 0;
    size_t k;
    int i;
    /* Joins the result type and the argument types with single spaces: fields NAME, double, word
       give "double word". An overlong declaration is cut to fit and then matches no layout. */
    for (i = 1; i < d->count; ++i) {
        strncat(layout, i > 1 ? " " : "", sizeof layout - strlen(layout) - 1);
        strncat(layout, d->field[i], sizeof layout - strlen(layout) - 1);
    }
    for (k = 0; k < sizeof known / sizeof known[0]; ++k) {
        c = strcmp(known[k].name, name) == 0 ? &known[k] : c;
    }
    for (k = 0; k < sizeof layouts / sizeof layouts[0]; ++k) {
        found |= strcmp(layouts[k], layout) == 0;
    }
    if (c == NULL || !found || arguments > 2) {
        printf("FAIL: variate %s (%s): %s\n", name, layout,
               c == NULL ? "not in variate_calls.h (configure again)"
                         : "a layout this reader does not call");
        return 1;
    }
    snprintf(key, sizeof key, "variate_%s", name);
    for (i = 0; vectors_get(path, key, i, &r); ++i) {
        const int order = strcmp(d->field[1], "order") == 0;
        /* A record holds multiplier, state, arguments, final state, then the values. With two
           arguments and ten fields, the final state is field 4 and five values follow from field
           5. */
        const int n = r.count - 3 - arguments;
        uint64_t args[2] = {0, 0};
        uint64_t want[max_values] = {0};
        uint64_t got[max_values];
        int pass;
        int j;
        for (j = 0; j < arguments; ++j) {
            args[j] = strcmp(d->field[2 + j], "double") == 0 ? vectors_hex(&r, 2 + j)
                                                             : vectors_u64(&r, 2 + j);
        }
        /* Stops at max_values so that a long record cannot run past want; the check after the
           passes reports it. */
        for (j = 0; j < n && j < max_values; ++j) {
            want[j] = layout[0] == 'd' ? vectors_hex(&r, 3 + arguments + j)
                                       : vectors_u64(&r, 3 + arguments + j);
        }
        /* Pass 0 makes single calls and pass 1 the fill. A shuffle has no fill, so both its passes
           shuffle. Records whose length does not fit are not run at all. */
        for (pass = 0; pass < 2 && n <= max_values && (!order || (uint64_t)n == args[0]); ++pass) {
            const uint32_t saved[3] = {vectors_u32(&r, 0), vectors_u32(&r, 1), vectors_u32(&r, 1)};
            rng_generator g;
            rng_restore_r(&g, saved);
            run(c, layout, &g, args, n, pass == 1 && !order, got);
            /* The final state is compared too, so a function that returns the right values after a
               wrong number of steps still fails. */
            if (memcmp(got, want, (size_t)n * sizeof got[0]) != 0 ||
                rng_get_state_r(&g) != vectors_u32(&r, 2 + arguments)) {
                printf("FAIL (%s): %s, line %d of the known answers\n",
                       pass == 0 ? "calls" : "fill", key, r.line);
                ++failures;
            }
        }
        /* The same conditions that keep the passes from running, so a skipped record counts as a
           failure. */
        if (n > max_values || (order && (uint64_t)n != args[0])) {
            printf("FAIL: %s, line %d: %d values\n", key, r.line, n);
            ++failures;
        }
        ++*cases;
    }
    return failures;
}

int main(int argc, char** argv) {
    int cases = 0;
    int failures = 0;
    vectors_record r;
    int i;
    if (argc != 2) {
        fputs("usage: known_answers_c <known_answers.txt>\n", stderr);
        return 2;
    }
    for (i = 0; vectors_get(argv[1], "variate", i, &r); ++i) {
        failures += check_variate(argv[1], &r, &cases);
    }
    /* Every variate_* kind is declared, so that none goes unread. */
    for (i = 0; vectors_get(argv[1], NULL, i, &r); ++i) {
        vectors_record d;
        int j;
        int declared = 0;
        /* The prefix includes the underscore, so the declarations themselves, of kind "variate",
           are passed over. */
        if (strncmp(r.key, "variate_", 8) != 0) {
            continue;
        }
        for (j = 0; vectors_get(argv[1], "variate", j, &d); ++j) {
            declared |= strcmp(d.field[0], r.key + 8) == 0;
        }
        if (!declared) {
            printf("FAIL: line %d holds a record of kind %s, which no variate record declares\n",
                   r.line, r.key);
            ++failures;
        }
    }
    /* A table that yields no records would leave both loops empty and the failures at 0; this
       floor turns that into a failure. */
    if (cases < 200) {
        printf("FAIL: only %d cases read from %s\n", cases, argv[1]);
        ++failures;
    }
    printf("%d cases, %d failed\n", cases, failures);
    /* The count itself is not returned, since an exit status is commonly cut to 8 bits and 256
       failures would read as success. */
    return failures == 0 ? 0 : 1;
}
