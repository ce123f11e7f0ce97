// The arithmetic the library's own build must have. The library computes every
// draw that a caller gets from it, whatever the caller's settings, so its own
// sources refuse settings under which a draw could be rounded twice or
// rewritten. Every source that computes draws includes this one (generator.cpp,
// and the fill paths through fill/fill.hpp), so any build of them refuses,
// whatever build system compiles them.
#ifndef RNG_SRC_ARITHMETIC_HPP
#define RNG_SRC_ARITHMETIC_HPP

#include <cfloat>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error \
    "lehmer_rng must be built without excess precision (FLT_EVAL_METHOD == 0): x87 arithmetic rounds some draws twice; on 32-bit x86 build the library with -msse2 -mfpmath=sse (its callers may keep x87)"
#endif
#if defined(__FAST_MATH__)
#error \
    "lehmer_rng must not be built with -ffast-math or -Ofast: they let the compiler change the draws (its callers may use them)"
#endif

#endif  // RNG_SRC_ARITHMETIC_HPP
