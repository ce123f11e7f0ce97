/* rng: a multiplicative congruential (Lehmer) generator over 32-bit words.
 *
 *   state <- state * multiplier  (mod 2^32),  draw = state * SCALE
 *
 * Properties:
 *   - Period: with an odd seed and a multiplier congruent to 3 or 5 modulo 8
 *     the state runs through a cycle of 2^30 distinct odd words, the longest a
 *     modulus of 2^32 allows. Seeds are therefore forced odd: a seed with k
 *     trailing zero bits would keep them in every state, on a cycle 2^k times
 *     shorter.
 *   - Draws are IEEE 754 binary64 numbers in (0, 1) once seeded; before the
 *     first seeding the state is 0 and every draw is 0.0.
 *   - Reproducible to the bit: one 32-bit wrapping multiply, one exact
 *     conversion and one correctly rounded double multiply (default rounding
 *     mode, round to nearest), on every conforming platform, one draw at a
 *     time or many at once.
 *   - Weaknesses: low bits are far from random (bits 0 and 1 of the state never
 *     change, bit k repeats every 2^(k-1) draws), and successive draws lie on a
 *     coarse lattice. Not for cryptography, nor for demanding statistical work.
 *   - The process-wide generator (rng_* functions) has no locking: calls from
 *     several threads must be serialised by the caller. Each thread can own an
 *     rng_generator (the _r functions) instead, and rng_skip_r puts it at the
 *     start of its block of one sequence.
 *
 * Compiles as C99, C11 and C++; under C++ the functions have C linkage, so one
 * set of symbols serves every language.
 */
#ifndef RNG_RNG_H
#define RNG_RNG_H

/* C headers, since this header is C too. */
#include <float.h>  /* NOLINT(modernize-deprecated-headers) */
#include <stddef.h> /* NOLINT(modernize-deprecated-headers) */
#include <stdint.h> /* NOLINT(modernize-deprecated-headers) */

#include "rng/version.h"

/* The exact values of the draws rest on binary64 arithmetic with a single
 * rounding per operation; refuse to build where that does not hold. */
#if FLT_RADIX != 2 || DBL_MANT_DIG != 53 || DBL_MAX_EXP != 1024
#error "rng needs IEEE 754 binary64 doubles for bit-exact draws"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "rng needs FLT_EVAL_METHOD == 0 (no excess precision); on x86 use -msse2 -mfpmath=sse"
#endif
#if defined(__FAST_MATH__)
#error "rng must not be built with -ffast-math: it breaks the bit-exact draws"
#endif

#if defined(__GNUC__) || defined(__clang__)
#define RNG_API __attribute__((visibility("default")))
#else
#define RNG_API
#endif

/* Constants with internal linkage in both languages, so that no translation
 * unit emits a global symbol named SCALE or DEFAULT_MULTIPLIER. */
#ifdef __cplusplus
#define RNG_NOEXCEPT noexcept
#define RNG_CONSTANT constexpr
extern "C" {
#else
#define RNG_NOEXCEPT
#define RNG_CONSTANT static const
#endif

/* Multiplier in force at program start; congruent to 5 modulo 8, of order
 * 2^30 modulo 2^32. */
RNG_CONSTANT uint32_t DEFAULT_MULTIPLIER = 663608941U; /* 0x278DDE6D */

/* Factor from state to draw: the double nearest to 2.32830643654e-10, which is
 * slightly above 2^-32 (bit pattern 0x3DF00000000009DA). */
RNG_CONSTANT double SCALE = 2.32830643654e-10;

/* ---- The process-wide generator ---------------------------------------- */

/* Seeds the generator with s, made odd: an even s becomes s + 1 (never wraps).
 * Sets both the stored seed and the state to that value; the multiplier is kept. */
RNG_API void rng_seed(uint32_t s) RNG_NOEXCEPT;

/* Advances the state one step (state * multiplier mod 2^32) and returns the new
 * state times SCALE: a draw in (0, 1) once seeded, always 0.0 before. */
RNG_API double rng_next(void) RNG_NOEXCEPT;

/* Seeds again with the stored seed, so the following draws repeat the sequence
 * from its start. Before any seeding the stored seed 0 becomes 1. */
RNG_API void rng_restart(void) RNG_NOEXCEPT;

/* Makes a the multiplier for all following draws if a mod 8 is 3 or 5, the
 * residues that give the full period of 2^30; any other a is replaced by the
 * value congruent to 5 in its block of eight, a - a mod 8 + 5 (never wraps).
 * The state and the stored seed are left alone. */
RNG_API void rng_set_multiplier(uint32_t a) RNG_NOEXCEPT;

/* Returns the current state; changes nothing. */
RNG_API uint32_t rng_get_state(void) RNG_NOEXCEPT;

/* Returns the stored seed (odd once seeded, 0 before); changes nothing. */
RNG_API uint32_t rng_get_seed(void) RNG_NOEXCEPT;

/* Returns the multiplier in force (always 3 or 5 modulo 8); changes nothing. */
RNG_API uint32_t rng_get_multiplier(void) RNG_NOEXCEPT;

/* Writes the next n draws to out[0..n), the same doubles bit for bit and the
 * same final state as n calls of rng_next. n == 0 does nothing; nothing outside
 * out[0..n) is written; out needs only the alignment of a double. */
RNG_API void rng_fill(double* out, size_t n) RNG_NOEXCEPT;

/* Names the code path that rng_fill and rng_fill_r use in this process:
 * "avx2" on x86 processors that have AVX2, "neon" on aarch64, "portable"
 * elsewhere or when the environment variable RNG_FILL is "portable" at the
 * first fill (or first call of this function) of the process. Every path
 * gives the same draws. */
RNG_API const char* rng_fill_path(void) RNG_NOEXCEPT;

/* Moves the state as n draws would, in O(log |n|) time; a negative n goes back.
 * Every n is allowed (the multiplier's powers repeat every 2^30 steps). The
 * stored seed and the multiplier are kept; an unseeded state 0 stays 0. */
RNG_API void rng_skip(int64_t n) RNG_NOEXCEPT;

/* Writes {multiplier, seed, state} to out[0..3): a checkpoint for rng_restore. */
RNG_API void rng_save(uint32_t out[3]) RNG_NOEXCEPT;

/* Sets the multiplier from in[0] through the rule of rng_set_multiplier, and the
 * stored seed and the state to in[1] and in[2] exactly as given. A checkpoint
 * from rng_save comes back exactly, seeded or not. */
RNG_API void rng_restore(const uint32_t in[3]) RNG_NOEXCEPT;

/* Returns the version of the library actually linked, encoded as RNG_VERSION
 * is (major * 10000 + minor * 100 + patch). */
RNG_API uint32_t rng_version(void) RNG_NOEXCEPT;

/* ---- Generators of the caller's own (reentrant forms) ------------------ */

/* One generator: the same rules as the process-wide one. The fields are
 * private: use the functions below. Copying the struct copies the generator,
 * and the copy continues the same sequence on its own. */
typedef struct rng_generator { /* NOLINT(modernize-use-using): C */
    uint32_t multiplier_;
    uint32_t seed_;
    uint32_t state_;
} rng_generator;

/* Static initialiser with the program-start values: the default multiplier,
 * seed 0 and state 0 (unseeded). */
#define RNG_GENERATOR_INIT \
    { 663608941U, 0U, 0U }

/* Each _r function does to *g what the process-wide function of the same name
 * does to the process-wide generator. g must point to a generator. */

/* Sets *g to the program-start values, as RNG_GENERATOR_INIT does. */
RNG_API void rng_init_r(rng_generator* g) RNG_NOEXCEPT;
RNG_API void rng_seed_r(rng_generator* g, uint32_t s) RNG_NOEXCEPT;
RNG_API double rng_next_r(rng_generator* g) RNG_NOEXCEPT;
RNG_API void rng_restart_r(rng_generator* g) RNG_NOEXCEPT;
RNG_API void rng_set_multiplier_r(rng_generator* g, uint32_t a) RNG_NOEXCEPT;
RNG_API uint32_t rng_get_state_r(const rng_generator* g) RNG_NOEXCEPT;
RNG_API uint32_t rng_get_seed_r(const rng_generator* g) RNG_NOEXCEPT;
RNG_API uint32_t rng_get_multiplier_r(const rng_generator* g) RNG_NOEXCEPT;
RNG_API void rng_fill_r(rng_generator* g, double* out, size_t n) RNG_NOEXCEPT;
RNG_API void rng_skip_r(rng_generator* g, int64_t n) RNG_NOEXCEPT;
RNG_API void rng_save_r(const rng_generator* g, uint32_t out[3]) RNG_NOEXCEPT;
RNG_API void rng_restore_r(rng_generator* g, const uint32_t in[3]) RNG_NOEXCEPT;

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* RNG_RNG_H */
