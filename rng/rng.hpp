// rng: one process-wide multiplicative congruential (Lehmer) generator.
//
//   state <- state * multiplier  (mod 2^32),  draw = state * SCALE
//
// Properties:
//   - Period: with an odd seed and a multiplier congruent to 3 or 5 modulo 8
//     the state runs through a cycle of 2^30 distinct odd words, the longest a
//     modulus of 2^32 allows. Seeds are therefore forced odd: a seed with k
//     trailing zero bits would keep them in every state, on a cycle 2^k times
//     shorter.
//   - Draws are IEEE 754 binary64 numbers in (0, 1) once seeded; before the
//     first seeding the state is 0 and every draw is 0.0.
//   - Reproducible to the bit: one 32-bit wrapping multiply, one exact
//     conversion and one rounded double multiply, on every conforming platform.
//   - Weaknesses: low bits are far from random (the state modulo 2^k repeats
//     every 2^(k-2) draws), and successive draws lie on a coarse lattice.
//     Not for cryptography, nor for demanding statistical work.
//   - One generator per process with no locking: calls from several threads
//     must be serialised by the caller.
#ifndef RNG_RNG_HPP
#define RNG_RNG_HPP

#include <cfloat>
#include <cstdint>
#include <limits>

// The exact values of the draws rest on binary64 arithmetic with a single
// rounding per operation; refuse to build where that does not hold.
static_assert(std::numeric_limits<double>::is_iec559,
              "rng needs IEEE 754 binary64 doubles for bit-exact draws");
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "rng needs FLT_EVAL_METHOD == 0 (no excess precision); on x86 use -msse2 -mfpmath=sse"
#endif
#if defined(__FAST_MATH__)
#error "rng must not be built with -ffast-math: it breaks the bit-exact draws"
#endif

// Multiplier in force at program start; congruent to 5 modulo 8, of order
// 2^30 modulo 2^32.
inline constexpr std::uint32_t DEFAULT_MULTIPLIER = 663608941U;  // 0x278DDE6D

// Factor from state to draw: the double nearest to 2.32830643654e-10, which is
// slightly above 2^-32 (bit pattern 0x3DF00000000009DA).
inline constexpr double SCALE = 2.32830643654e-10;
static_assert(SCALE == 0x1.00000000009DAp-32,
              "SCALE must be the double nearest to 2.32830643654e-10");

// Seeds the generator with s, made odd: an even s becomes s + 1 (never wraps).
// Sets both the stored seed and the state to that value; the multiplier is kept.
void rng_seed(std::uint32_t s) noexcept;

// Advances the state one step (state * multiplier mod 2^32) and returns the new
// state times SCALE: a draw in (0, 1) once seeded, always 0.0 before.
double rng_next() noexcept;

// Seeds again with the stored seed, so the following draws repeat the sequence
// from its start. Before any seeding the stored seed 0 becomes 1.
void rng_restart() noexcept;

// Makes a the multiplier for all following draws if a mod 8 is 3 or 5, the
// residues that give the full period of 2^30; any other a is replaced by the
// value congruent to 5 in its block of eight, a - a mod 8 + 5 (never wraps).
// The state and the stored seed are left alone.
void rng_set_multiplier(std::uint32_t a) noexcept;

// Returns the current state; changes nothing.
std::uint32_t rng_get_state() noexcept;

// Returns the stored seed (odd once seeded, 0 before); changes nothing.
std::uint32_t rng_get_seed() noexcept;

#endif  // RNG_RNG_HPP
