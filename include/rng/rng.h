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
 *   - Reproducible to the bit: one 32-bit wrapping multiply, then the state
 *     times SCALE rounded to nearest, on every conforming platform, one draw
 *     at a time or many at once.
 *   - The caller's floating-point environment does not matter: every function
 *     declared here gives its round-to-nearest result whatever rounding mode,
 *     flush-to-zero or denormals-are-zero setting the caller runs with (x86
 *     MXCSR, aarch64 FPCR, and the rounding mode on ppc64, s390x and riscv64),
 *     with every exception masked (or, for the single calls on x86 with
 *     AVX-512F, suppressed by the instructions' own rounding), and returns
 *     with the caller's environment as it was, raised flags included. The
 *     inline draws are the exception: see rng_next_inline_r.
 *   - Weaknesses: low bits are far from random (bit 0 of the state never
 *     changes; with a multiplier 5 mod 8 bit 1 is fixed too, with one 3 mod 8
 *     bit 1 alternates and bit 2 is fixed; bit k repeats every 2^(k-1) draws
 *     above those), and successive draws lie on a coarse lattice. Not for
 *     cryptography, nor for demanding statistical work.
 *   - The process-wide generator (rng_* functions) has no locking: calls from
 *     several threads must be serialised by the caller. Each thread can own an
 *     rng_generator (the _r functions) instead, and rng_skip_r puts it at the
 *     start of its block of one sequence.
 *
 * Compiles as C99 or later and as C++11 or later; under C++ the functions have
 * C linkage, so one set of symbols serves every language. A caller may build
 * with any floating-point settings (-Ofast, x87 arithmetic, contraction): the
 * draws it gets are the same doubles (see RNG_INLINE_DRAW).
 */
#ifndef RNG_RNG_H
#define RNG_RNG_H

/* The language versions this header needs, checked before anything else so
 * that an older setting is told the true reason. MSVC reports its C++ version
 * in _MSVC_LANG. */
#if defined(__cplusplus)
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 201103L
#error "rng/rng.h needs C++11 or later (constexpr, noexcept, <stdint.h>); rng/rng.hpp needs C++17"
#define RNG_UNSUPPORTED_ 1
#endif
#elif !defined(__STDC_VERSION__) || __STDC_VERSION__ < 199901L
#error "rng/rng.h needs C99 or later (<stdint.h>, inline functions): compile with -std=c99 or later"
#define RNG_UNSUPPORTED_ 1
#endif

#ifndef RNG_UNSUPPORTED_

/* C headers, since this header is C too. */
#include <float.h>  /* NOLINT(modernize-deprecated-headers) */
#include <stddef.h> /* NOLINT(modernize-deprecated-headers) */
#include <stdint.h> /* NOLINT(modernize-deprecated-headers) */

#include "rng/version.h"

/* The library returns binary64 doubles; a caller whose double is something
 * else cannot hold them. (The caller's own arithmetic may be anything: see
 * RNG_INLINE_DRAW.) */
#if FLT_RADIX != 2 || DBL_MANT_DIG != 53 || DBL_MAX_EXP != 1024
#error "rng needs IEEE 754 binary64 doubles for bit-exact draws"
#endif

#if defined(__GNUC__) || defined(__clang__)
#define RNG_API __attribute__((visibility("default")))
#define RNG_UNUSED_ __attribute__((unused))
#else
#define RNG_API
#define RNG_UNUSED_
#endif

#ifdef __cplusplus
#define RNG_NOEXCEPT noexcept
#define RNG_CAST_(type, value) static_cast<type>(value)
#else
#define RNG_NOEXCEPT
#define RNG_CAST_(type, value) ((type)(value))
#endif

/* ---- Constants ---------------------------------------------------------- */

/* The multiplier in force at program start: 663608941 (0x278DDE6D), congruent
 * to 5 modulo 8, of order 2^30 modulo 2^32. An integer constant expression of
 * type uint32_t. */
#define RNG_DEFAULT_MULTIPLIER UINT32_C(663608941)

/* The factor from state to draw: the double with bit pattern
 * 0x3DF00000000009DA, which is (2^52 + 2522) * 2^-84, the double nearest to
 * 2.32830643654e-10 and slightly above 2^-32. A constant expression of type
 * double, written as its significand 0x100000000009DA (an integer, converted
 * exactly) divided by 2^52 and by 2^32 (both exact), so that every C and C++
 * compiler in every mode gets these bits: a decimal constant may be rounded
 * to a neighbour, and a hexadecimal one is not C++ before C++17. */
#define RNG_SCALE (1.0 * 0x100000000009DAULL / 0x10000000000000ULL / 0x100000000ULL)

/* The same values under the short names, as typed constants with internal
 * linkage (no translation unit emits a symbol for them). Define
 * RNG_NO_SHORT_NAMES before including this header to leave them out, for a
 * program whose own SCALE or DEFAULT_MULTIPLIER they would clash with. */
#ifndef RNG_NO_SHORT_NAMES
#ifdef __cplusplus
constexpr uint32_t DEFAULT_MULTIPLIER RNG_UNUSED_ = RNG_DEFAULT_MULTIPLIER;
constexpr double SCALE RNG_UNUSED_ = RNG_SCALE;
#else
static const uint32_t DEFAULT_MULTIPLIER RNG_UNUSED_ = RNG_DEFAULT_MULTIPLIER;
static const double SCALE RNG_UNUSED_ = RNG_SCALE;
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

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

/* Writes the next n states to out[0..n), the words rng_get_state would return
 * after each of n calls of rng_next, and leaves the same final state; on the
 * same code path as rng_fill. n == 0 does nothing; nothing outside out[0..n)
 * is written; out needs only the alignment of a uint32_t. */
RNG_API void rng_fill_states(uint32_t* out, size_t n) RNG_NOEXCEPT;

/* Names the code path that rng_fill, rng_fill_states and their _r forms use
 * in this process: "avx512" on x86 processors that have AVX-512F (with
 * AVX2), "avx2" on those that have AVX2 only, "neon" on aarch64, "portable"
 * elsewhere. The environment variable RNG_FILL, read once at the first fill
 * (or first call of this function) of the process, overrides the choice:
 * "portable" forces the portable path, "avx512", "avx2" or "neon" that path
 * where this processor has it, in any mix of cases. Any other value, and the name of a
 * path this processor lacks, leaves the automatic choice; nothing is written
 * to standard error. "portable" also keeps the single calls (rng_next_r and
 * the variates) off the static rounding of AVX-512F.
 * Every path gives the same draws. */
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

/* Restores in[0..3) as rng_restore does and returns 0 when the words are a
 * state this interface can reach: a multiplier congruent to 3 or 5 modulo 8
 * with an odd seed and an odd state (a change of multiplier keeps the state,
 * so every odd state is reachable from every odd seed), or the unseeded
 * {multiplier, 0, 0}. Otherwise (an even state beside an odd seed, an odd
 * state beside seed 0, an even nonzero seed, a multiplier of neither class)
 * returns a nonzero value and changes nothing. For checkpoints read from a
 * file: a zero-filled or damaged one is refused instead of restored. */
RNG_API int rng_restore_checked(const uint32_t in[3]) RNG_NOEXCEPT;

/* Returns the version of the library actually linked, encoded as RNG_VERSION
 * is (major * 10000 + minor * 100 + patch). */
RNG_API uint32_t rng_version(void) RNG_NOEXCEPT;

/* ---- Variates ------------------------------------------------------------
 * Each is a specified function of the generator's states, the same bits on
 * every platform and in every language (docs/variates.md gives every formula
 * and constant). They use the 30 bits of a state that vary along a cycle,
 * w = (state >> 2) ^ ((state >> 1) & 1), and U = (w + 1/2) * 2^-30, which is
 * exact and lies in (0, 1). No variate calls the platform's maths library.
 * Every state, including 0 and the even states a restore can set, gives a
 * finite result in bounded time. A variate of one state without arguments
 * (double rng_<name>(void) with rng_<name>_r and rng_fill_<name>_r(g, out, n),
 * as rng_exponential) is given by the R and JavaScript faces from these
 * declarations and the contract above rng_<name> alone. */

/* Returns an integer in [0, n), without bias for every n from 1 to 2^30:
 * Lemire's multiply-and-reject method on w, the result being the high bits of
 * w * n. Takes one step, plus one more for each rejected state (2^30 mod n of
 * the 2^30 states of a cycle are rejected, so on average fewer than 2 steps
 * in all). n == 0 gives 0 as n == 1 does (one step). For n above 2^30 the
 * result is (w * n) >> 30, one step, never rejected: 2^30 distinct values
 * spread evenly over [0, n), since with 30 varying bits per state no method
 * reaches more than 2^30 distinct results from one cycle. From an even state
 * (unseeded, or restored) nothing is rejected either. */
RNG_API uint32_t rng_below(uint32_t n) RNG_NOEXCEPT;

/* Returns a + (b - a) * U, in [a, b) for every finite a < b, also where b - a
 * overflows (then computed on halves); never b, inf or NaN: a result that
 * rounds to b or above becomes the largest double below b. a == b gives a;
 * a > b gives -rng_uniform(-a, -b), in (b, a]; a NaN or infinite a or b gives
 * the quiet NaN with bit pattern 0x7FF8000000000000, whatever NaN went in.
 * Always one step. */
RNG_API double rng_uniform(double a, double b) RNG_NOEXCEPT;

/* Returns -ln(1 - U): exponential with mean 1, in [4.66e-10, 21.4876]
 * (31 ln 2 at most), increasing in w. One step. */
RNG_API double rng_exponential(void) RNG_NOEXCEPT;

/* Returns the inverse of the standard normal distribution function at U
 * (Wichura's AS 241): mean 0, standard deviation 1, |z| at most 6.1208,
 * increasing in w and odd (w and 2^30 - 1 - w give z and -z). One step. */
RNG_API double rng_normal(void) RNG_NOEXCEPT;

/* Puts the count elements of size bytes at base in a random order
 * (qsort's argument order): for i = count - 1 down to 1, swaps element i with
 * element rng_below(i + 1) (bound 2^32 - 1 above that). count - 1 calls of
 * rng_below; count <= 1 takes no step. One cycle has 2^30 starting states,
 * so at most 2^30 of the count! orders are reached: all of them is possible
 * only up to 12 elements. */
RNG_API void rng_shuffle(void* base, size_t count, size_t size) RNG_NOEXCEPT;

/* Fills out[0..n) with what n calls one by one return, leaving the same final
 * state; n == 0 does nothing. */
RNG_API void rng_fill_below(uint32_t* out, size_t n, uint32_t bound) RNG_NOEXCEPT;
RNG_API void rng_fill_uniform(double* out, size_t n, double a, double b) RNG_NOEXCEPT;
RNG_API void rng_fill_exponential(double* out, size_t n) RNG_NOEXCEPT;
RNG_API void rng_fill_normal(double* out, size_t n) RNG_NOEXCEPT;

/* ---- Parallel fills ------------------------------------------------------
 * Each writes exactly the bytes the serial fill of its kind writes
 * (rng_fill, rng_fill_states, rng_fill_uniform, rng_fill_exponential,
 * rng_fill_normal) and leaves the generator where that fill leaves it,
 * whatever threads is and whatever n: out[0..n) is cut into consecutive
 * blocks, and the thread of block k starts a copy of the generator at its
 * first element with rng_skip (O(log n)). threads is the most threads to use,
 * the calling thread among them; 0 means as many as the process may run on
 * (its CPU affinity). Small n uses fewer threads, or none but the caller's.
 * Every thread ends before the call returns. Systems without POSIX threads
 * fill on the calling thread. below and shuffle take a variable number of
 * steps per result and have no parallel form (docs/parallel.md). */
RNG_API void rng_fill_parallel(double* out, size_t n, unsigned threads) RNG_NOEXCEPT;
RNG_API void rng_fill_states_parallel(uint32_t* out, size_t n, unsigned threads) RNG_NOEXCEPT;
RNG_API void rng_fill_uniform_parallel(double* out, size_t n, double a, double b,
                                       unsigned threads) RNG_NOEXCEPT;
RNG_API void rng_fill_exponential_parallel(double* out, size_t n, unsigned threads) RNG_NOEXCEPT;
RNG_API void rng_fill_normal_parallel(double* out, size_t n, unsigned threads) RNG_NOEXCEPT;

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
    { RNG_DEFAULT_MULTIPLIER, 0U, 0U }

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
RNG_API void rng_fill_states_r(rng_generator* g, uint32_t* out, size_t n) RNG_NOEXCEPT;
RNG_API void rng_skip_r(rng_generator* g, int64_t n) RNG_NOEXCEPT;
RNG_API void rng_save_r(const rng_generator* g, uint32_t out[3]) RNG_NOEXCEPT;
RNG_API void rng_restore_r(rng_generator* g, const uint32_t in[3]) RNG_NOEXCEPT;
RNG_API int rng_restore_checked_r(rng_generator* g, const uint32_t in[3]) RNG_NOEXCEPT;
RNG_API uint32_t rng_below_r(rng_generator* g, uint32_t n) RNG_NOEXCEPT;
RNG_API double rng_uniform_r(rng_generator* g, double a, double b) RNG_NOEXCEPT;
RNG_API double rng_exponential_r(rng_generator* g) RNG_NOEXCEPT;
RNG_API double rng_normal_r(rng_generator* g) RNG_NOEXCEPT;
RNG_API void rng_shuffle_r(rng_generator* g, void* base, size_t count, size_t size) RNG_NOEXCEPT;
RNG_API void rng_fill_below_r(rng_generator* g, uint32_t* out, size_t n,
                              uint32_t bound) RNG_NOEXCEPT;
RNG_API void rng_fill_uniform_r(rng_generator* g, double* out, size_t n, double a,
                                double b) RNG_NOEXCEPT;
RNG_API void rng_fill_exponential_r(rng_generator* g, double* out, size_t n) RNG_NOEXCEPT;
RNG_API void rng_fill_normal_r(rng_generator* g, double* out, size_t n) RNG_NOEXCEPT;
RNG_API void rng_fill_parallel_r(rng_generator* g, double* out, size_t n,
                                 unsigned threads) RNG_NOEXCEPT;
RNG_API void rng_fill_states_parallel_r(rng_generator* g, uint32_t* out, size_t n,
                                        unsigned threads) RNG_NOEXCEPT;
RNG_API void rng_fill_uniform_parallel_r(rng_generator* g, double* out, size_t n, double a,
                                         double b, unsigned threads) RNG_NOEXCEPT;
RNG_API void rng_fill_exponential_parallel_r(rng_generator* g, double* out, size_t n,
                                             unsigned threads) RNG_NOEXCEPT;
RNG_API void rng_fill_normal_parallel_r(rng_generator* g, double* out, size_t n,
                                        unsigned threads) RNG_NOEXCEPT;

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ---- The draw in the caller's own code ---------------------------------- */

/* RNG_HOLD_(d): an empty asm statement that takes the rounded double d in a
 * floating-point register (in memory where no constraint for one is known),
 * so that a caller's contraction (-ffp-contract=fast on an FMA target) cannot
 * fuse the draw's multiply into the caller's next addition and skip its
 * rounding. Not defined where no such statement is known to work (other
 * compilers; x86 with x87 arithmetic, whose registers would not round). */
#if defined(__GNUC__) || defined(__clang__)
#if defined(__SSE2_MATH__)
#define RNG_HOLD_(d) __asm__("" : "+x"(d))
#elif defined(__aarch64__)
#define RNG_HOLD_(d) __asm__("" : "+w"(d))
#elif defined(__powerpc64__) && !defined(_SOFT_FLOAT)
#define RNG_HOLD_(d) __asm__("" : "+d"(d))
#elif defined(__s390x__) || (defined(__riscv) && defined(__riscv_flen) && __riscv_flen >= 64)
#define RNG_HOLD_(d) __asm__("" : "+f"(d))
#elif !defined(__x86_64__) && !defined(__i386__)
#define RNG_HOLD_(d) __asm__("" : "+m"(d)) /* through memory: slower, as exact */
#endif
#endif

/* RNG_INLINE_DRAW is 1 where this file's compiler settings leave a draw
 * computed here exact: binary64 arithmetic without excess precision, none of
 * the fast-math settings that let a compiler rewrite floating-point
 * expressions, and RNG_HOLD_ against contraction. It is 0 elsewhere (x87
 * arithmetic; -ffast-math, -Ofast and, as GCC reports them, -fassociative-math,
 * -freciprocal-math and -fno-signed-zeros; compilers without GNU asm), and
 * then rng_next_inline_r and rng::generator::next call rng_next_r, whose draw
 * the library computes under its own settings. Either way the draws are the
 * same doubles. (Settings a compiler does not report, such as clang's
 * -fassociative-math alone, find nothing to rewrite: the draw is one multiply
 * of an exact conversion, held in a register.) */
#if defined(RNG_HOLD_) && defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0 &&                     \
    !defined(__FAST_MATH__) && !defined(__ASSOCIATIVE_MATH__) && !defined(__RECIPROCAL_MATH__) && \
    !defined(__NO_SIGNED_ZEROS__)
#define RNG_INLINE_DRAW 1
#else
#define RNG_INLINE_DRAW 0
#endif

/* Internal. The draw of a state: the exact conversion and the one rounded
 * multiply, held rounded. Internal linkage, so that each file keeps the copy
 * compiled under its own settings. The conversion goes through a signed 64-bit
 * integer, which every target converts directly: i686 converts an unsigned
 * 32-bit one as (state - 2^31) + 2^31, which is -0.0 for state 0 when rounding
 * downward. */
static inline double rng_draw_of_state_(uint32_t state) RNG_NOEXCEPT {
    double d = RNG_CAST_(double, RNG_CAST_(int64_t, state));
    d = d * RNG_SCALE;
#ifdef RNG_HOLD_
    RNG_HOLD_(d);
#endif
    return d;
}

/* Internal. One step of the recurrence: state * multiplier mod 2^32, in 64
 * bits so that no promotion to a wider signed int can overflow. */
static inline uint32_t rng_step_(uint32_t state, uint32_t multiplier) RNG_NOEXCEPT {
    return RNG_CAST_(uint32_t, RNG_CAST_(uint64_t, state) * multiplier);
}

/* Does to *g what rng_next_r(g) does, with the same new state and, in the
 * default rounding mode (round to nearest), the same double bit for bit,
 * rounded once whatever contraction or floating-point flags the caller
 * compiles with. Where RNG_INLINE_DRAW is 1 the step and the draw are
 * computed in the caller's code, so that a loop of draws runs as fast as the
 * recurrence written inline, and in the caller's floating-point environment:
 * under another rounding mode the draw is state * SCALE rounded in that mode
 * (about half the draws then differ from rng_next_r's in the last bit), and
 * the multiply raises the inexact flag as the caller's own would.
 * Flush-to-zero and denormals-are-zero change nothing (every nonzero draw and
 * SCALE are normal numbers). Where it is 0 this calls rng_next_r. A caller
 * that changes the rounding mode and wants the round-to-nearest draws calls
 * rng_next_r or a fill. */
static inline double rng_next_inline_r(rng_generator* g) RNG_NOEXCEPT {
#if RNG_INLINE_DRAW
    g->state_ = rng_step_(g->state_, g->multiplier_);
    return rng_draw_of_state_(g->state_);
#else
    return rng_next_r(g);
#endif
}

#endif /* RNG_UNSUPPORTED_ */

#endif /* RNG_RNG_H */
