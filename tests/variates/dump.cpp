// Writes variates of the library to standard output in binary, for the test
// that checks them against docs/variates.md in Python:
//
//   variates_dump KIND MULTIPLIER STATE N [P1 [P2]]
//
// The generator gets the multiplier and the state (as a restore sets them),
// then KIND (below P1, uniform P1 P2 with hex-float bounds, exponential,
// normal, shuffle of P1 elements, urbg: g()) writes N results as native uint32 or
// double, one fill for half of them and single calls for the rest, followed
// by the final state as a uint32.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "rng/rng.hpp"

namespace {

std::uint32_t word(const char* s) {
    return static_cast<std::uint32_t>(std::strtoul(s, nullptr, 0));
}

template <class T>
void put(const std::vector<T>& v) {
    std::fwrite(v.data(), sizeof(T), v.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: variates_dump KIND MULTIPLIER STATE N [P1 [P2]]\n", stderr);
        return 2;
    }
    const std::string kind = argv[1];
    rng::generator g;
    g.restore({word(argv[2]), word(argv[3]), word(argv[3])});
    const std::size_t n = std::strtoull(argv[4], nullptr, 10);
    const std::size_t half = n / 2;
    const char* p1 = argc > 5 ? argv[5] : "0";
    const char* p2 = argc > 6 ? argv[6] : "0";
    if (kind == "below") {
        std::vector<std::uint32_t> v(n);
        g.fill_below(v.data(), half, word(p1));
        for (std::size_t i = half; i < n; ++i) {
            v[i] = g.below(word(p1));
        }
        put(v);
    } else if (kind == "urbg") {
        std::vector<std::uint32_t> v(n);
        for (std::uint32_t& x : v) {
            x = g();
        }
        put(v);
    } else if (kind == "shuffle") {
        std::vector<std::uint32_t> v;
        std::vector<std::uint32_t> items(word(p1));
        for (std::size_t i = 0; i < n; ++i) {
            std::iota(items.begin(), items.end(), 0U);
            rng::shuffle(items.begin(), items.end(), g);
            v.insert(v.end(), items.begin(), items.end());
        }
        put(v);
    } else {
        std::vector<double> v(n);
        const double a = std::strtod(p1, nullptr);
        const double b = std::strtod(p2, nullptr);
        if (kind == "uniform") {
            g.fill_uniform(v.data(), half, a, b);
        } else if (kind == "normal") {
            g.fill_normal(v.data(), half);
        } else if (kind == "exponential") {
            g.fill_exponential(v.data(), half);
        } else {
            std::fputs("variates_dump: unknown kind\n", stderr);
            return 2;
        }
        for (std::size_t i = half; i < n; ++i) {
            v[i] = kind == "uniform"  ? g.uniform(a, b)
                   : kind == "normal" ? g.normal()
                                      : g.exponential();
        }
        put(v);
    }
    const std::uint32_t state = g.get_state();
    std::fwrite(&state, sizeof state, 1, stdout);
    return 0;
}
