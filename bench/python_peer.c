/* The C side of scripts/python-bench: times rng_fill_r of N doubles into a
 * buffer allocated for each fill, as random(N) allocates its array, and into
 * one allocated once, as random(out=buffer); both allocated the way numpy
 * allocates a large array; and rng_fill_normal_r of M values into a buffer
 * allocated for each fill, as normal(M) allocates its array. Prints three
 * lines of seconds, "fresh T", "reuse T" and "normal T", the median of R
 * timings each.
 *   python_peer N R M */
#define _DEFAULT_SOURCE /* clock_gettime, madvise */
#include <rng/rng.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#ifdef __linux__
#include <sys/mman.h>
#endif

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* n doubles, as numpy allocates a large array: malloc, then huge pages asked
 * for from the first page boundary on. */
static double* allocate(size_t n) {
    const size_t bytes = n * sizeof(double);
    double* p = malloc(bytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (p != NULL && bytes >= ((size_t)1 << 22U)) {
        const size_t offset = 4096U - (size_t)((uintptr_t)p % 4096U);
        madvise((char*)p + offset, bytes - offset, MADV_HUGEPAGE);
    }
#endif
    return p;
}

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* t, size_t r) {
    qsort(t, r, sizeof *t, by_value);
    return r % 2U ? t[r / 2U] : (t[r / 2U - 1U] + t[r / 2U]) / 2.0;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: python_peer N R M\n");
        return 2;
    }
    const size_t n = (size_t)strtoull(argv[1], NULL, 10);
    const size_t r = (size_t)strtoull(argv[2], NULL, 10);
    const size_t m = (size_t)strtoull(argv[3], NULL, 10);
    double* times = malloc(r * sizeof *times);
    double* reused = allocate(n);
    if (times == NULL || reused == NULL || r == 0U) {
        return 1;
    }
    rng_generator g = RNG_GENERATOR_INIT;
    rng_seed_r(&g, 1U);
    double check = 0.0;
    for (size_t i = 0; i < r; ++i) {
        const double start = now();
        double* fresh = allocate(n);
        if (fresh == NULL) {
            return 1;
        }
        rng_fill_r(&g, fresh, n);
        check += fresh[n - 1U];
        free(fresh);
        times[i] = now() - start;
    }
    printf("fresh %.9f\n", median(times, r));
    rng_fill_r(&g, reused, n); /* pages in */
    for (size_t i = 0; i < r; ++i) {
        const double start = now();
        rng_fill_r(&g, reused, n);
        times[i] = now() - start;
        check += reused[n - 1U];
    }
    printf("reuse %.9f\n", median(times, r));
    for (size_t i = 0; i < r && m > 0U; ++i) {
        const double start = now();
        double* fresh = allocate(m);
        if (fresh == NULL) {
            return 1;
        }
        rng_fill_normal_r(&g, fresh, m);
        check += fresh[m - 1U] * fresh[m - 1U];
        free(fresh);
        times[i] = now() - start;
    }
    printf("normal %.9f\n", median(times, r));
    free(reused);
    free(times);
    return check > 0.0 ? 0 : 1;
}
