// One definition per variate, from which its entry points follow. A variate
// is a struct V with
//
//   static P prepare(std::uint32_t state, args...);       // its parameters
//   static R of(std::uint32_t word, const P& p);          // the value of a word
//
// (prepare sees the state before the first step, for variates whose rule
// depends on it), deriving from one_word<V>, which gives
//
//   static R draw(rng_generator* g, const P& p);         // one step, of(word)
//   static void fill(rng_generator* g, R* out, std::size_t n, const P& p);
//
// A variate that takes more than one step per value (below) or fills with
// kernels of its own (below, uniform; normal and exponential with the vector
// kernels of the fill path) defines draw or fill itself, which hides the
// default. Then one line defines the entry points that rng/rng.h
// declares, each through entry() (entry.hpp); R is the C type of one value,
// given to the macro so that the interface's types are those of rng/rng.h:
//
//   RNG_VARIATE(name, R, V)    no arguments: rng_<name>_r, rng_fill_<name>_r,
//                              rng_<name>, rng_fill_<name>, and the parallel
//                              fills rng_fill_<name>_parallel_r and
//                              rng_fill_<name>_parallel
//   RNG_VARIATE_WITH(name, R, V, (parameters), (arguments))
//                              the first four, with arguments
//   RNG_VARIATE_WITH_PARALLEL(name, R, V, (parameters), (arguments))
//                              all six, with arguments
//
// A parallel fill splits the stream by skip (parallel/parallel.hpp), so it
// is only for a variate that takes exactly one step per value; V's
// parallel_block is the least work worth a thread. RNG_VARIATE's take
// pieces of piece_variates in turn, which suits a fill whose stores do not
// change with its length (normal, exponential: never streaming);
// RNG_VARIATE_WITH_PARALLEL's one block per thread, so that a fill that
// streams past the threshold (uniform) still does on each thread.
//
// A variate whose arguments can make it raise more floating-point flags than
// inexact says so by a static flags(arguments...) returning raises::any.
#ifndef RNG_SRC_VARIATES_VARIATE_HPP
#define RNG_SRC_VARIATES_VARIATE_HPP

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "entry.hpp"
#include "parallel/parallel.hpp"
#include "variates/variates.hpp"

namespace rng::detail {

// The parameters of a variate that takes no arguments.
struct no_parameters {};

template <class V>
struct one_word {
    // Elements per thread of a parallel fill, at least.
    static constexpr std::size_t parallel_block = min_block_variates;
    // True for a variate whose single call can run by nearest's operations
    // (rounding.hpp), which then defines of_in<Ops> (of being of_in<ieee>),
    // and prepare_in<Ops> where prepare computes with doubles.
    static constexpr bool by_static_rounding = false;
    template <class Ops, class... Arguments>
    static auto prepare_in(std::uint32_t state, const Arguments&... arguments) noexcept {
        return V::prepare(state, arguments...);
    }
    // Whether these arguments leave every operand and result of the
    // computation normal (or zero): by default, always.
    template <class... Arguments>
    static bool by_static_rounding_with(const Arguments&... /*arguments*/) noexcept {
        return true;
    }
    // One step, of_in<Ops>(word).
    template <class Ops, class P>
    static auto draw_in(rng_generator* g, const P& p) noexcept {
        g->state_ = step(g->state_, g->multiplier_);
        return V::template of_in<Ops>(word_of(g->state_), p);
    }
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

// The single call of V: under the default environment (entry()), or where
// static rounding runs and V's computation with these arguments allows it,
// by nearest's operations, which need no environment. Out of line where the
// other way exists, so that it costs that way nothing (not cold: it is the
// only way on processors without AVX-512F, and GCC compiles cold code for
// size).
template <class V, bool Floating, class... Arguments>
#if RNG_STATIC_ROUNDING
__attribute__((noinline))
#endif
auto single_in_environment(rng_generator* g, Arguments... arguments) noexcept {
#if RNG_STATIC_ROUNDING
    if constexpr (Floating) {
        static_rounding_decided();
    }
#endif
    return entry<Floating>(
        flags_of<V>(0, arguments...),
        [&]() noexcept { return V::draw(g, V::prepare(g->state_, arguments...)); }, arguments...);
}

template <class V, bool Floating, class... Arguments>
inline auto single(rng_generator* g, Arguments... arguments) noexcept {
#if RNG_STATIC_ROUNDING
    // Nested, so that an integer variate needs none of the names.
    if constexpr (Floating) {
        if constexpr (V::by_static_rounding) {
            if (static_rounding() && V::by_static_rounding_with(arguments...)) {
                return V::template draw_in<nearest>(
                    g, V::template prepare_in<nearest>(g->state_, arguments...));
            }
        }
    }
#else
    if constexpr (Floating) {
        static_cast<void>(V::by_static_rounding);  // a setting of the processors that have it
    }
#endif
    return single_in_environment<V, Floating>(g, arguments...);
}

}  // namespace rng::detail

#define RNG_UNWRAP_(...) __VA_ARGS__
// Whether a variate of this result computes with doubles, and so needs the
// default environment.
#define RNG_FLOATING_(RESULT) std::is_floating_point_v<RESULT>

#define RNG_VARIATE(NAME, RESULT, V)                                                             \
    extern "C" RESULT rng_##NAME##_r(rng_generator* g) noexcept {                                \
        return rng::detail::single<V, RNG_FLOATING_(RESULT)>(g);                                 \
    }                                                                                            \
    extern "C" void rng_fill_##NAME##_r(rng_generator* g, RESULT* out, std::size_t n) noexcept { \
        rng::detail::entry<RNG_FLOATING_(RESULT)>(rng::detail::flags_of<V>(0), [&]() noexcept {  \
            V::fill(g, out, n, V::prepare(g->state_));                                           \
        });                                                                                      \
    }                                                                                            \
    extern "C" RESULT rng_##NAME() noexcept {                                                    \
        return rng_##NAME##_r(rng::detail::process_wide());                                      \
    }                                                                                            \
    extern "C" void rng_fill_##NAME(RESULT* out, std::size_t n) noexcept {                       \
        rng_fill_##NAME##_r(rng::detail::process_wide(), out, n);                                \
    }                                                                                            \
    /* Each piece of a parallel fill is the serial entry point, which sets */                    \
    /* its thread's environment itself. */                                                       \
    extern "C" void rng_fill_##NAME##_parallel_r(rng_generator* g, RESULT* out, std::size_t n,   \
                                                 unsigned threads) noexcept {                    \
        rng::detail::fill_parallel(g, out, n, threads, V::parallel_block, rng_fill_##NAME##_r,   \
                                   rng::detail::piece_variates);                                 \
    }                                                                                            \
    extern "C" void rng_fill_##NAME##_parallel(RESULT* out, std::size_t n,                       \
                                               unsigned threads) noexcept {                      \
        rng_fill_##NAME##_parallel_r(rng::detail::process_wide(), out, n, threads);              \
    }

#define RNG_VARIATE_WITH(NAME, RESULT, V, PARAMETERS, ARGUMENTS)                                   \
    extern "C" RESULT rng_##NAME##_r(rng_generator* g, RNG_UNWRAP_ PARAMETERS) noexcept {          \
        return rng::detail::single<V, RNG_FLOATING_(RESULT)>(g, RNG_UNWRAP_ ARGUMENTS);            \
    }                                                                                              \
    extern "C" void rng_fill_##NAME##_r(rng_generator* g, RESULT* out, std::size_t n,              \
                                        RNG_UNWRAP_ PARAMETERS) noexcept {                         \
        rng::detail::entry<RNG_FLOATING_(RESULT)>(                                                 \
            rng::detail::flags_of<V>(0, RNG_UNWRAP_ ARGUMENTS),                                    \
            [&]() noexcept { V::fill(g, out, n, V::prepare(g->state_, RNG_UNWRAP_ ARGUMENTS)); },  \
            RNG_UNWRAP_ ARGUMENTS);                                                                \
    }                                                                                              \
    extern "C" RESULT rng_##NAME(RNG_UNWRAP_ PARAMETERS) noexcept {                                \
        return rng_##NAME##_r(rng::detail::process_wide(), RNG_UNWRAP_ ARGUMENTS);                 \
    }                                                                                              \
    extern "C" void rng_fill_##NAME(RESULT* out, std::size_t n, RNG_UNWRAP_ PARAMETERS) noexcept { \
        rng_fill_##NAME##_r(rng::detail::process_wide(), out, n, RNG_UNWRAP_ ARGUMENTS);           \
    }

#define RNG_VARIATE_WITH_PARALLEL(NAME, RESULT, V, PARAMETERS, ARGUMENTS)                          \
    RNG_VARIATE_WITH(NAME, RESULT, V, PARAMETERS, ARGUMENTS)                                       \
    extern "C" void rng_fill_##NAME##_parallel_r(rng_generator* g, RESULT* out, std::size_t n,     \
                                                 RNG_UNWRAP_ PARAMETERS,                           \
                                                 unsigned threads) noexcept {                      \
        rng::detail::fill_parallel(                                                                \
            g, out, n, threads, V::parallel_block,                                                 \
            [&](rng_generator* block, RESULT* to, std::size_t count) noexcept {                    \
                rng_fill_##NAME##_r(block, to, count, RNG_UNWRAP_ ARGUMENTS);                      \
            });                                                                                    \
    }                                                                                              \
    extern "C" void rng_fill_##NAME##_parallel(RESULT* out, std::size_t n, RNG_UNWRAP_ PARAMETERS, \
                                               unsigned threads) noexcept {                        \
        rng_fill_##NAME##_parallel_r(rng::detail::process_wide(), out, n, RNG_UNWRAP_ ARGUMENTS,   \
                                     threads);                                                     \
    }

#endif  // RNG_SRC_VARIATES_VARIATE_HPP
