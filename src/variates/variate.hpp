// One definition per variate, from which its entry points follow. A variate
// is a struct V with
//
//   using result = ...;                                   // one value
//   static P prepare(std::uint32_t state, args...);       // its parameters
//   static result of(std::uint32_t word, const P& p);     // the value of a word
//
// (prepare sees the state before the first step, for variates whose rule
// depends on it), deriving from one_word<V>, which gives
//
//   static result draw(rng_generator* g, const P& p);    // one step, of(word)
//   static void fill(rng_generator* g, result* out, std::size_t n, const P& p);
//
// A variate that takes more than one step per value (below) or fills with
// kernels of its own (below, uniform) defines draw or fill itself, which
// hides the default. RNG_VARIATE(name, V) (no arguments) or
// RNG_VARIATE_WITH(name, V, (parameters), (arguments)) then defines the four
// entry points that rng/rng.h declares: rng_<name>_r, rng_fill_<name>_r,
// rng_<name> and rng_fill_<name>, each through entry() (entry.hpp).
#ifndef RNG_SRC_VARIATES_VARIATE_HPP
#define RNG_SRC_VARIATES_VARIATE_HPP

#include <cstddef>
#include <cstdint>

#include "entry.hpp"
#include "variates/variates.hpp"

namespace rng::detail {

// The parameters of a variate that takes no arguments.
struct no_parameters {};

template <class V>
struct one_word {
    template <class P>
    static auto draw(rng_generator* g, const P& p) noexcept {
        g->state_ = step(g->state_, g->multiplier_);
        return V::of(word_of(g->state_), p);
    }
    template <class T, class P>
    static void fill(rng_generator* g, T* out, std::size_t n, const P& p) noexcept {
        fill_words(g, out, n, [&p](std::uint32_t word) noexcept { return V::of(word, p); });
    }
};

}  // namespace rng::detail

#define RNG_UNWRAP_(...) __VA_ARGS__

#define RNG_VARIATE(NAME, V)                                                                     \
    extern "C" V::result rng_##NAME##_r(rng_generator* g) noexcept {                             \
        return rng::detail::entry([&]() noexcept { return V::draw(g, V::prepare(g->state_)); }); \
    }                                                                                            \
    extern "C" void rng_fill_##NAME##_r(rng_generator* g, V::result* out,                        \
                                        std::size_t n) noexcept {                                \
        rng::detail::entry([&]() noexcept { V::fill(g, out, n, V::prepare(g->state_)); });       \
    }                                                                                            \
    extern "C" V::result rng_##NAME() noexcept {                                                 \
        return rng_##NAME##_r(rng::detail::process_wide());                                      \
    }                                                                                            \
    extern "C" void rng_fill_##NAME(V::result* out, std::size_t n) noexcept {                    \
        rng_fill_##NAME##_r(rng::detail::process_wide(), out, n);                                \
    }

#define RNG_VARIATE_WITH(NAME, V, PARAMETERS, ARGUMENTS)                                           \
    extern "C" V::result rng_##NAME##_r(rng_generator* g, RNG_UNWRAP_ PARAMETERS) noexcept {       \
        return rng::detail::entry(                                                                 \
            [&]() noexcept { return V::draw(g, V::prepare(g->state_, RNG_UNWRAP_ ARGUMENTS)); });  \
    }                                                                                              \
    extern "C" void rng_fill_##NAME##_r(rng_generator* g, V::result* out, std::size_t n,           \
                                        RNG_UNWRAP_ PARAMETERS) noexcept {                         \
        rng::detail::entry(                                                                        \
            [&]() noexcept { V::fill(g, out, n, V::prepare(g->state_, RNG_UNWRAP_ ARGUMENTS)); }); \
    }                                                                                              \
    extern "C" V::result rng_##NAME(RNG_UNWRAP_ PARAMETERS) noexcept {                             \
        return rng_##NAME##_r(rng::detail::process_wide(), RNG_UNWRAP_ ARGUMENTS);                 \
    }                                                                                              \
    extern "C" void rng_fill_##NAME(V::result* out, std::size_t n,                                 \
                                    RNG_UNWRAP_ PARAMETERS) noexcept {                             \
        rng_fill_##NAME##_r(rng::detail::process_wide(), out, n, RNG_UNWRAP_ ARGUMENTS);           \
    }

#endif  // RNG_SRC_VARIATES_VARIATE_HPP
