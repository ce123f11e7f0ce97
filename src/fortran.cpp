// The C side of the Fortran module (bindings/fortran/lehmer_rng.f90): every
// function that takes or returns a generator word has a form here whose word
// is an int32_t, the exact C type of Fortran's integer(c_int32_t).
//
// The module cannot bind the uint32_t forms: where the ABI widens a 32-bit
// result or argument to a 64-bit register by its signedness (zero-extended
// for uint32_t on ppc64le and s390x), the Fortran side, which sees a signed
// kind, trusts a sign extension that never happened, and a word of 2^31 or
// more compares and widens as a different number. Here the word is
// converted once, exactly: the int32_t holds the same 32 bits (w - 2^32 for
// a word w >= 2^31). Arrays of words (checkpoints) and the generator struct
// are passed by address, where uint32_t and int32_t share one
// representation, so the module binds those functions directly.
//
// A new function of rng.h with a uint32_t argument or result gets a form
// here named rng_fortran_<name>, declared like those below, added to the
// linker version script, and bound by the module under the C name.
#include "arithmetic.hpp"

#include <cstddef>
#include <cstdint>

#include "rng/rng.h"

namespace {

constexpr std::uint32_t to_word(std::int32_t i) noexcept { return static_cast<std::uint32_t>(i); }

// The int32_t with the bits of w, without relying on the conversion of an
// out-of-range value (implementation-defined before C++20).
constexpr std::int32_t from_word(std::uint32_t w) noexcept {
    constexpr std::uint32_t top = 0x80000000U;
    return w < top ? static_cast<std::int32_t>(w)
                   : static_cast<std::int32_t>(w - top) - INT32_MAX - 1;
}

static_assert(from_word(0xFFFFFFFFU) == -1 && from_word(0x80000000U) == INT32_MIN &&
                  from_word(0x7FFFFFFFU) == INT32_MAX && to_word(-1) == 0xFFFFFFFFU,
              "from_word and to_word keep the 32 bits");

}  // namespace

extern "C" {

RNG_API void rng_fortran_seed(std::int32_t s) noexcept { rng_seed(to_word(s)); }

RNG_API void rng_fortran_set_multiplier(std::int32_t a) noexcept { rng_set_multiplier(to_word(a)); }

RNG_API std::int32_t rng_fortran_get_state() noexcept { return from_word(rng_get_state()); }

RNG_API std::int32_t rng_fortran_get_seed() noexcept { return from_word(rng_get_seed()); }

RNG_API std::int32_t rng_fortran_get_multiplier() noexcept {
    return from_word(rng_get_multiplier());
}

RNG_API std::int32_t rng_fortran_version() noexcept { return from_word(rng_version()); }

RNG_API void rng_fortran_seed_r(rng_generator* g, std::int32_t s) noexcept {
    rng_seed_r(g, to_word(s));
}

RNG_API void rng_fortran_set_multiplier_r(rng_generator* g, std::int32_t a) noexcept {
    rng_set_multiplier_r(g, to_word(a));
}

RNG_API std::int32_t rng_fortran_get_state_r(const rng_generator* g) noexcept {
    return from_word(rng_get_state_r(g));
}

RNG_API std::int32_t rng_fortran_get_seed_r(const rng_generator* g) noexcept {
    return from_word(rng_get_seed_r(g));
}

RNG_API std::int32_t rng_fortran_get_multiplier_r(const rng_generator* g) noexcept {
    return from_word(rng_get_multiplier_r(g));
}

// The variates' word arguments and results. rng_below's bound and result
// are words too: a bound of 2^31 or more is passed as its negative int32_t,
// and a result of 2^31 or more (bounds above 2^31 only) comes back as one.
RNG_API std::int32_t rng_fortran_below(std::int32_t n) noexcept {
    return from_word(rng_below(to_word(n)));
}

RNG_API std::int32_t rng_fortran_below_r(rng_generator* g, std::int32_t n) noexcept {
    return from_word(rng_below_r(g, to_word(n)));
}

RNG_API void rng_fortran_fill_below(std::uint32_t* out, std::size_t n,
                                    std::int32_t bound) noexcept {
    rng_fill_below(out, n, to_word(bound));
}

RNG_API void rng_fortran_fill_below_r(rng_generator* g, std::uint32_t* out, std::size_t n,
                                      std::int32_t bound) noexcept {
    rng_fill_below_r(g, out, n, to_word(bound));
}

}  // extern "C"
