// Writes variates of the library to standard output in binary, for the test
// that checks them against docs/variates.md in Python:
//
//   variates_dump KIND MULTIPLIER STATE N [ARGUMENTS...]
//
// The generator gets the multiplier and the state (as a restore sets them),
// then KIND, a variate the known answers declare (variate_calls.hpp) with its
// arguments (words in decimal, doubles as strtod reads them, hexadecimal
// floats too), writes N results as native uint32 or double, one fill for
// half of them and single calls for the rest (a shuffle: N orders), followed
// by the final state as a uint32. KIND urbg writes N calls of g().
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bits.hpp"
#include "rng/rng.hpp"
#include "variate_calls.hpp"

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
        std::fputs("usage: variates_dump KIND MULTIPLIER STATE N [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const std::string kind = argv[1];
    rng::generator g;
    g.restore({word(argv[2]), word(argv[3]), word(argv[3])});
    const std::size_t n = std::strtoull(argv[4], nullptr, 10);
    if (kind == "urbg") {
        std::vector<std::uint32_t> v(n);
        for (std::uint32_t& x : v) {
            x = g();
        }
        put(v);
    } else {
        const auto& known = test::known_variates();
        const auto found = known.find(kind);
        if (found == known.end() ||
            static_cast<std::size_t>(argc) - 5U != found->second.arguments.size()) {
            std::fprintf(stderr, "variates_dump: no variate %s of %d arguments\n", kind.c_str(),
                         argc - 5);
            return 2;
        }
        const test::variate_calls& calls = found->second;
        test::values args;
        for (std::size_t i = 0; i < calls.arguments.size(); ++i) {
            const char* text = argv[5 + i];
            args.push_back(calls.arguments[i] == "double"
                               ? test::bits_of(std::strtod(text, nullptr))
                               : word(text));
        }
        test::values v;
        if (calls.result == "order") {
            v = calls.run(test::face::member, g, args, n);
        } else {
            v = calls.run(test::face::member_fill, g, args, n / 2);
            const test::values rest = calls.run(test::face::member, g, args, n - n / 2);
            v.insert(v.end(), rest.begin(), rest.end());
        }
        if (calls.result == "double") {
            std::vector<double> d;
            for (const std::uint64_t x : v) {
                d.push_back(test::from_bits(x));
            }
            put(d);
        } else {
            put(std::vector<std::uint32_t>(v.begin(), v.end()));
        }
    }
    const std::uint32_t state = g.get_state();
    std::fwrite(&state, sizeof state, 1, stdout);
    return 0;
}
