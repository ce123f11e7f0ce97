// rng-spectral: the spectral test of a multiplier. For t = 2..8 it prints the
// exact squared length nu_t^2 of the shortest non-zero vector of the dual
// lattice, nu_t, 1/nu_t (the largest distance between parallel hyperplanes
// that hold every t-tuple of successive draws) and the normalised figure of
// merit S_t = nu_t / (gamma_t^(1/2) M^(1/t)), then the smallest S_t.
// Exit status: 0, 1 if standard output cannot be written, 2 for a bad command
// line. The computation is spectral::report (common/spectral.cpp), which the
// JavaScript package's page calls too.
#include <cstdint>
#include <string_view>

#include "common/cli.hpp"
#include "common/spectral.hpp"
#include "rng/rng.hpp"

namespace {

constexpr const char* program = "rng-spectral";

constexpr std::string_view usage = R"(Usage: rng-spectral [OPTION]...
The spectral test of a multiplier of the Lehmer generator modulo 2^K: for
t = 2..8, nu_t^2 (exact) and nu_t, the length of the shortest non-zero vector
of the dual lattice; 1/nu_t, the largest distance between parallel hyperplanes
holding all t-tuples of successive draws; and S_t = nu_t / (gamma_t^(1/2)
M^(1/t)), 1 for the best lattice possible. M is 2^(K-2) for multipliers 5 mod 8
and 2^(K-1) for multipliers 3 mod 8.

  --multiplier A     multiplier, 0..4294967295, taken mod 2^K; one that is not
                     3 or 5 mod 8 becomes A - A mod 8 + 5 (default 663608941)
  --modulus-bits K   modulus 2^K, K = 8..32 (default 32)
  --help             show this help and exit
  --version          show the version and exit

Exit status: 0 on success, 1 if standard output cannot be written,
2 for a bad command line.
)";

struct options {
    std::uint32_t multiplier = DEFAULT_MULTIPLIER;
    int modulus_bits = 32;
};

// Reads one option into opt.
void parse_option(cli::arguments& args, options& opt) {
    const std::string_view name = args.name();
    if (name == "--multiplier") {
        opt.multiplier = cli::parse_integer<std::uint32_t>(name, args.value());
    } else if (name == "--modulus-bits") {
        opt.modulus_bits = cli::parse_integer<int>(name, args.value(), 8, 32);
    } else {
        throw args.unknown();
    }
}

}  // namespace

int main(int argc, char** argv) {
    options opt;
    return cli::main_of(
        program, usage, argc, argv, [&opt](cli::arguments& args) { parse_option(args, opt); },
        [&opt] {
            return cli::write_stdout(spectral::report(opt.multiplier, opt.modulus_bits))
                       ? 0
                       : cli::write_failure(program);
        });
}
