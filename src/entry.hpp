// What every extern "C" entry point of the library shares. The variates'
// entry points (variates/variate.hpp) run their bodies through entry(), so
// that whatever each call must do around its work is written here once.
#ifndef RNG_SRC_ENTRY_HPP
#define RNG_SRC_ENTRY_HPP

#include "rng/rng.h"

namespace rng::detail {

// Runs body() as the body of an entry point and returns what it returns.
template <class Body>
inline auto entry(Body body) noexcept {
    return body();
}

// The process-wide generator (generator.cpp), on which the rng_* functions
// without _r act: each is its _r form on this generator.
rng_generator* process_wide() noexcept;

}  // namespace rng::detail

#endif  // RNG_SRC_ENTRY_HPP
