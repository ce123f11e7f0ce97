/* Reads tests/vectors/known_answers.txt from C (C99 or later; the format is in
 * tests/vectors/README.md). Each lookup reads the file again: it is small.
 *
 *   vectors_record r;
 *   for (i = 0; vectors_get(path, "sequence", i, &r); ++i) {
 *       uint32_t state = vectors_u32(&r, 3);
 *   }
 *
 * A missing file or a malformed field is a fault of the test: it ends the
 * program with a message and status 3. */
#ifndef RNG_TESTS_SUPPORT_VECTORS_H
#define RNG_TESTS_SUPPORT_VECTORS_H

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { vectors_line_size = 512, vectors_max_fields = 64 };

typedef struct vectors_record {
    char text[vectors_line_size]; /* the line, cut into fields in place */
    const char* key;
    const char* field[vectors_max_fields];
    int count; /* fields after the key */
    int line;
} vectors_record;

static inline void vectors_broken(const char* what, const char* detail) {
    fprintf(stderr, "known answers: %s%s\n", what, detail);
    exit(3);
}

/* Fills *r with the index-th record (from 0) whose key is key (NULL: of any
 * key); 0 when there are not that many. */
static inline int vectors_get(const char* path, const char* key, int index, vectors_record* r) {
    FILE* in = fopen(path, "r");
    int found = 0;
    int line = 0;
    if (in == NULL) {
        vectors_broken("cannot read ", path);
    }
    while (fgets(r->text, (int)sizeof r->text, in) != NULL) {
        char* word;
        ++line;
        if (strchr(r->text, '\n') == NULL && !feof(in)) {
            vectors_broken("line too long in ", path);
        }
        if (r->text[0] == '#') {
            continue;
        }
        r->key = strtok(r->text, " \n");
        if (r->key == NULL || (key != NULL && strcmp(r->key, key) != 0) || found++ != index) {
            continue;
        }
        r->count = 0;
        r->line = line;
        for (word = strtok(NULL, " \n"); word != NULL; word = strtok(NULL, " \n")) {
            if (r->count == vectors_max_fields) {
                vectors_broken("too many fields for ", r->key);
            }
            r->field[r->count++] = word;
        }
        fclose(in);
        return 1;
    }
    fclose(in);
    return 0;
}

/* The first record of this key; there must be one. */
static inline void vectors_only(const char* path, const char* key, vectors_record* r) {
    if (!vectors_get(path, key, 0, r)) {
        vectors_broken("no record ", key);
    }
}

static inline const char* vectors_text(const vectors_record* r, int i) {
    if (i < 0 || i >= r->count) {
        vectors_broken("missing field of ", r->key);
    }
    return r->field[i];
}

static inline uint64_t vectors_unsigned(const vectors_record* r, int i, int base, uint64_t max) {
    const char* text = vectors_text(r, i);
    char* end = NULL;
    unsigned long long v;
    errno = 0;
    v = strtoull(text, &end, base);
    if (text[0] == '-' || errno != 0 || *end != '\0' || v > max) {
        vectors_broken("malformed field: ", text);
    }
    return (uint64_t)v;
}

/* Decimal fields. */
static inline uint32_t vectors_u32(const vectors_record* r, int i) {
    return (uint32_t)vectors_unsigned(r, i, 10, UINT32_MAX);
}
static inline uint64_t vectors_u64(const vectors_record* r, int i) {
    return vectors_unsigned(r, i, 10, UINT64_MAX);
}
static inline int64_t vectors_i64(const vectors_record* r, int i) {
    const char* text = vectors_text(r, i);
    char* end = NULL;
    long long v;
    errno = 0;
    v = strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0') {
        vectors_broken("malformed field: ", text);
    }
    return (int64_t)v;
}

/* A hexadecimal field: a bit pattern. */
static inline uint64_t vectors_hex(const vectors_record* r, int i) {
    return vectors_unsigned(r, i, 16, UINT64_MAX);
}

/* Field i equals text. */
static inline int vectors_is(const vectors_record* r, int i, const char* text) {
    return i < r->count && strcmp(r->field[i], text) == 0;
}

/* The record of this key whose first fields are f0, f1 and f2 (NULL: any). */
static inline void vectors_find(const char* path, const char* key, const char* f0, const char* f1,
                                const char* f2, vectors_record* r) {
    int i;
    for (i = 0; vectors_get(path, key, i, r); ++i) {
        if ((f0 == NULL || vectors_is(r, 0, f0)) && (f1 == NULL || vectors_is(r, 1, f1)) &&
            (f2 == NULL || vectors_is(r, 2, f2))) {
            return;
        }
    }
    vectors_broken("no such record: ", key);
}

/* The bit pattern of a double, and the double of a bit pattern. */
static inline uint64_t vectors_bits(double d) {
    uint64_t b;
    memcpy(&b, &d, sizeof b);
    return b;
}
static inline double vectors_double(uint64_t b) {
    double d;
    memcpy(&d, &b, sizeof d);
    return d;
}

#endif /* RNG_TESTS_SUPPORT_VECTORS_H */
