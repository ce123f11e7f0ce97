// The variates by name, for the C++ readers of the known answers: every
// variate that the table declares (variate_calls.h, written from its
// `variate` records by variate_calls.cmake) with each of its faces, the
// C++ members, the C _r forms and the process-wide forms, one call at a time
// or one fill. Arguments and results travel as 64-bit values: a word as
// itself, a double as its bit pattern. The types come from the functions
// themselves, so the reader checks them against what the table declares.
#ifndef RNG_TESTS_SUPPORT_VARIATE_CALLS_HPP
#define RNG_TESTS_SUPPORT_VARIATE_CALLS_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bits.hpp"
#include "rng/rng.hpp"

namespace test {

using values = std::vector<std::uint64_t>;

// How a variate is reached.
enum class face { member, member_fill, r, r_fill, process_wide, process_wide_fill };
constexpr face faces[] = {face::member, face::member_fill,  face::r,
                          face::r_fill, face::process_wide, face::process_wide_fill};
inline const char* name_of(face f) {
    static const char* const names[] = {"member",  "member fill",  "_r",
                                        "_r fill", "process-wide", "process-wide fill"};
    return names[static_cast<int>(f)];
}

struct variate_calls {
    std::string result;                  // word, double or order
    std::vector<std::string> arguments;  // word or double each
    // n values (of a shuffle: n orders one after another) through a face,
    // from the generator g and leaving g where they leave it (the C faces
    // act on a copy of g, or on the process-wide generator set to g).
    std::function<values(face, rng::generator& g, const values& args, std::size_t n)> run;
};

template <class T>
const char* type_name();
template <>
inline const char* type_name<std::uint32_t>() {
    return "word";
}
template <>
inline const char* type_name<double>() {
    return "double";
}

template <class T>
T from_value(std::uint64_t v) {
    if constexpr (std::is_same_v<T, double>) {
        return from_bits(v);
    } else {
        return static_cast<T>(v);
    }
}

template <class T>
std::uint64_t to_value(T x) {
    if constexpr (std::is_same_v<T, double>) {
        return bits_of(x);
    } else {
        return x;
    }
}

// fn(the arguments as the types A...).
template <class... A, class F, std::size_t... I>
auto apply_values(F&& fn, const values& args, std::index_sequence<I...>) {
    return fn(from_value<A>(args.at(I))...);
}

// The calls of a variate with result R and arguments A...
template <class R, class... A>
variate_calls make_calls(R (*one_r)(rng_generator*, A...) noexcept,
                         void (*fill_r)(rng_generator*, R*, std::size_t, A...) noexcept,
                         R (*one)(A...) noexcept, void (*fill)(R*, std::size_t, A...) noexcept,
                         R (rng::generator::*member)(A...) noexcept,
                         void (rng::generator::*member_fill)(R*, std::size_t, A...) noexcept) {
    variate_calls c;
    c.result = type_name<R>();
    c.arguments = {type_name<A>()...};
    c.run = [=](face f, rng::generator& g, const values& args, std::size_t n) {
        std::vector<R> out(n);
        // rng::generator holds its rng_generator as its only member; the C
        // faces act on a copy that is put back.
        std::array<std::uint32_t, 3> saved = g.save();
        rng_generator r{saved[0], saved[1], saved[2]};
        auto call = [&](auto&& fn) {
            return apply_values<A...>(fn, args, std::index_sequence_for<A...>{});
        };
        switch (f) {
            case face::member:
                for (R& x : out) {
                    x = call([&](A... a) { return (g.*member)(a...); });
                }
                break;
            case face::member_fill:
                call([&](A... a) {
                    (g.*member_fill)(out.data(), n, a...);
                    return 0;
                });
                break;
            case face::r:
                for (R& x : out) {
                    x = call([&](A... a) { return one_r(&r, a...); });
                }
                break;
            case face::r_fill:
                call([&](A... a) {
                    fill_r(&r, out.data(), n, a...);
                    return 0;
                });
                break;
            case face::process_wide:
            case face::process_wide_fill:
                rng_restore(saved.data());
                if (f == face::process_wide) {
                    for (R& x : out) {
                        x = call([&](A... a) { return one(a...); });
                    }
                } else {
                    call([&](A... a) {
                        fill(out.data(), n, a...);
                        return 0;
                    });
                }
                rng_save(saved.data());
                r = {saved[0], saved[1], saved[2]};
                break;
        }
        if (f != face::member && f != face::member_fill) {
            g.restore({r.multiplier_, r.seed_, r.state_});
        }
        values v;
        for (const R x : out) {
            v.push_back(to_value(x));
        }
        return v;
    };
    return c;
}

// The calls of a shuffle: its argument is the count of elements 0..count-1,
// its result their order; the fill faces repeat the calls (there is no fill).
template <class Cxx>
variate_calls order_calls(Cxx cxx,
                          void (*one_r)(rng_generator*, void*, std::size_t, std::size_t) noexcept,
                          void (*one)(void*, std::size_t, std::size_t) noexcept) {
    variate_calls c;
    c.result = "order";
    c.arguments = {"word"};
    c.run = [=](face f, rng::generator& g, const values& args, std::size_t n) {
        std::vector<std::uint32_t> items(static_cast<std::size_t>(args.at(0)));
        values v;
        for (std::size_t i = 0; i < n; ++i) {
            std::iota(items.begin(), items.end(), 0U);
            std::array<std::uint32_t, 3> saved = g.save();
            rng_generator r{saved[0], saved[1], saved[2]};
            if (f == face::member || f == face::member_fill) {
                cxx(g, items.data(), items.data() + items.size());
            } else {
                if (f == face::r || f == face::r_fill) {
                    one_r(&r, items.data(), items.size(), sizeof items[0]);
                } else {
                    rng_restore(saved.data());
                    one(items.data(), items.size(), sizeof items[0]);
                    rng_save(saved.data());
                    r = {saved[0], saved[1], saved[2]};
                }
                g.restore({r.multiplier_, r.seed_, r.state_});
            }
            v.insert(v.end(), items.begin(), items.end());
        }
        return v;
    };
    return c;
}

// Every variate of variate_calls.h, by name.
inline const std::map<std::string, variate_calls>& known_variates() {
#define RNG_VARIATE(NAME)                                                                \
    {#NAME, make_calls(rng_##NAME##_r, rng_fill_##NAME##_r, rng_##NAME, rng_fill_##NAME, \
                       &rng::generator::NAME, &rng::generator::fill_##NAME)},
#define RNG_ORDER_VARIATE(NAME)                                                 \
    {#NAME, order_calls([](rng::generator& g, std::uint32_t* first,             \
                           std::uint32_t* last) { rng::NAME(first, last, g); }, \
                        rng_##NAME##_r, rng_##NAME)},
    static const std::map<std::string, variate_calls> calls = {
#include "variate_calls.h"
    };
#undef RNG_VARIATE
#undef RNG_ORDER_VARIATE
    return calls;
}

}  // namespace test

#endif  // RNG_TESTS_SUPPORT_VARIATE_CALLS_HPP
