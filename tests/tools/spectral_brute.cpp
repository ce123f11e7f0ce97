// The spectral test by brute force, to check rng-spectral on small moduli:
//   rng_spectral_brute A K      prints "t nu_t^2" for t = 2..8
// It knows nothing of lattices. It walks the generator's whole cycle from seed
// 1 modulo 2^K (the library's states mod 2^K, with the library's multiplier
// A' for A: the states mod 2^K of a generator mod 2^32 are those of the
// generator mod 2^K with A' mod 2^K), and for each t looks for the shortest
// non-zero integer h such that all t-tuples u = (x_n, ..., x_(n+t-1)) of the
// cycle lie on one family of parallel hyperplanes h.(u / 2^K) in c + Z, the
// family repeating with the unit cube. As h.u is an integer, that is: h.u mod
// 2^K is the same for every tuple. The planes are then 1/|h| apart, and the
// shortest such h gives the widest gap.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rng/rng.hpp"

namespace {

constexpr int max_dim = 8;

struct cycle {
    std::vector<std::int64_t> states;  // one full period, from the seed
    std::uint64_t mask;                // 2^K - 1
};

// True when h[0..t) . u mod 2^K is the same for all tuples of the cycle.
bool holds_all_tuples(const cycle& c, const std::int64_t* h, int t) {
    const std::size_t n = c.states.size();
    std::uint64_t first = 0;
    for (std::size_t start = 0; start < n; ++start) {
        std::int64_t sum = 0;  // |h_i| < 2^15 and states < 2^16 at K <= 16
        for (int i = 0; i < t; ++i) {
            sum += h[i] * c.states[(start + static_cast<std::size_t>(i)) % n];
        }
        const std::uint64_t residue = static_cast<std::uint64_t>(sum) & c.mask;
        if (start == 0) {
            first = residue;
        } else if (residue != first) {
            return false;
        }
    }
    return true;
}

// The smallest |h|^2 <= radius2 over non-zero h[0..t) that hold all tuples,
// or 0 if there is none; one of each pair +-h (the first non-zero entry
// positive), coordinates k.. still to choose with budget left.
std::int64_t search(const cycle& c, std::int64_t* h, int t, int k, std::int64_t left,
                    std::int64_t radius2, bool leading) {
    if (k == t) {
        return !leading && holds_all_tuples(c, h, t) ? radius2 - left : 0;
    }
    std::int64_t bound = 0;
    while ((bound + 1) * (bound + 1) <= left) {
        ++bound;
    }
    std::int64_t best = 0;
    for (std::int64_t x = leading ? 0 : -bound; x <= bound; ++x) {
        h[k] = x;
        const std::int64_t found = search(c, h, t, k + 1, left - x * x, radius2, leading && x == 0);
        if (found != 0 && (best == 0 || found < best)) {
            best = found;
        }
    }
    h[k] = 0;
    return best;
}

// The shortest h: balls of doubling radius^2 until one holds a solution, up
// to the cap, whose ball is known to hold one.
std::int64_t shortest(const cycle& c, int t, std::int64_t cap) {
    std::int64_t h[max_dim] = {};
    for (std::int64_t radius2 = 1;; radius2 *= 2) {
        const std::int64_t r2 = radius2 < cap ? radius2 : cap;
        const std::int64_t found = search(c, h, t, 0, r2, r2, true);
        if (found != 0 || r2 == cap) {
            return found;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rng_spectral_brute MULTIPLIER BITS\n");
        return 2;
    }
    const auto multiplier = static_cast<std::uint32_t>(std::stoul(argv[1]));
    const int bits = std::stoi(argv[2]);
    if (bits < 4 || bits > 16) {
        std::fprintf(stderr, "rng_spectral_brute: BITS must be 4..16\n");
        return 2;
    }
    cycle c{{}, (std::uint64_t{1} << bits) - 1};
    rng::generator gen;
    gen.set_multiplier(multiplier);
    gen.seed(1);
    do {
        c.states.push_back(static_cast<std::int64_t>(gen.get_state() & c.mask));
        gen.next();
    } while ((gen.get_state() & c.mask) != 1U);

    // t = 2: (-a, 1) with a = A' mod 2^K taken in (-2^(K-1), 2^(K-1)] holds
    // every pair (x, a x mod 2^K), so the shortest is no longer. For t > 2 the
    // shortest h of t - 1, with a 0 appended, holds every t-tuple.
    const std::int64_t half = std::int64_t{1} << (bits - 1);
    std::int64_t a = static_cast<std::int64_t>(gen.get_multiplier() & c.mask);
    if (a > half) {
        a -= 2 * half;
    }
    std::int64_t cap = a * a + 1;
    for (int t = 2; t <= max_dim; ++t) {
        cap = shortest(c, t, cap);
        std::printf("%d %lld\n", t, static_cast<long long>(cap));
    }
    return 0;
}
