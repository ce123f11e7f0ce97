// What every extern "C" entry point of the library shares. The variates'
// entry points (variates/variate.hpp), the draws and the fills run their
// bodies through entry(), so that whatever each call must do around its work
// is written here once: compute in the default floating-point environment,
// whatever the caller's (environment.hpp).
#ifndef RNG_SRC_ENTRY_HPP
#define RNG_SRC_ENTRY_HPP

#include <type_traits>

#include "environment.hpp"
#include "rng/rng.h"

namespace rng::detail {

// Runs body() as the body of an entry point, in the default floating-point
// environment, and returns what it returns. flags: what body can raise.
// arguments are the entry point's own, which body reads: none of them is used
// before the environment is set. Floating false for a body without
// floating-point operations (the integer variates), which needs no
// environment of its own.
template <bool Floating = true, class Body, class... Arguments>
inline auto entry(raises flags, Body body, Arguments&... arguments) noexcept {
    if constexpr (!Floating) {
        static_cast<void>(flags);
        return body();
    } else {
        const default_environment environment(flags);
        (pin(arguments), ...);
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
        } else {
            auto result = body();
            pin(result);
            return result;
        }
    }
}

// What V's computation can raise with these arguments: V::flags(arguments)
// where V says, else inexact only.
template <class V, class... Arguments>
constexpr auto flags_of(int, const Arguments&... arguments) noexcept
    -> decltype(V::flags(arguments...)) {
    return V::flags(arguments...);
}
template <class V, class... Arguments>
constexpr raises flags_of(long, const Arguments&... /*arguments*/) noexcept {
    return raises::inexact_only;
}

// The process-wide generator (generator.cpp), on which the rng_* functions
// without _r act: each is its _r form on this generator.
rng_generator* process_wide() noexcept;

}  // namespace rng::detail

#endif  // RNG_SRC_ENTRY_HPP
