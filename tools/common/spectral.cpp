// The spectral test of a multiplier (spectral.hpp), the computation that
// rng-spectral prints and the JavaScript package's page shows.
//
// Which lattice. The generator x <- a x (mod 2^K) runs through odd states.
// For a = 5 (mod 8) every state keeps its residue mod 4 and the cycle holds
// all 2^(K-2) states of that residue; a family of hyperplanes h.w in c + Z
// (h integer) holds every tuple w = (x, ax, ..., a^(t-1) x mod 2^K) / 2^K
// exactly when x (h.v) / 2^K mod 1 is the same for all those x, where
// v = (1, a, ..., a^(t-1)): that is when h.v = 0 (mod 2^(K-2)). For
// a = 3 (mod 8) the states are x0 <a>, the odd residues congruent to x0 or
// 3 x0 mod 8; their differences include 2 (mod 4) values, and h.v x is
// constant on them exactly when h.v = 0 (mod 2^(K-1)). Both cases are the dual
// lattice {h in Z^t : h.v = 0 (mod M)} of L_t(a, M) = Z^t + Z v / M, with
// M = 2^(K-2) and 2^(K-1) respectively; nu_t is its shortest non-zero length
// and the hyperplanes lie 1/nu_t apart. For a = 3 the tuples fill only half of
// L_t(a, 2^(K-1)), and S_t is normalised by that M.
//
// How. Knuth's Algorithm S (TAOCP vol. 2, 3.3.4), in integers only: a basis
// U of the dual lattice and V with U V^T = M I (V / M is the dual basis of U,
// a basis of L_t), grown one dimension at a time, V reduced pairwise, and the
// shortest vector found by an exhaustive search over the box that
// Cauchy-Schwarz gives: a dual vector y = sum x_j U_j has x_j = y.V_j / M, so
// |y|^2 <= s forces x_j^2 <= s V_j.V_j / M^2.
//
// Bounds (M = m <= 2^31, t <= 8), which keep every value far inside 128 bits:
//  - |V_i|^2 <= 2.5 m^2: a row enters as (1) at t = 1 or as m e_t, gains one
//    coordinate of at most m/2 per further dimension (at most 6 more), and
//    the pairwise reduction only shortens rows. So |V_ij| < 1.6 m < 2^32 and
//    |V_i.V_j| <= 2.5 m^2 < 2^64.
//  - |U_jk| <= 24.7 m < 2^36: U = m V^-T, so U_jk = m C_jk / det V with the
//    cofactor |C_jk| <= prod_(i != j) |V_i| (Hadamard) and
//    |det V| = m^t / |det U| = m^(t-1); hence |U_jk| <= m 2.5^((t-1)/2).
//    U.U < 2^75.
//  - Multipliers q: |q| <= |V_i| / |V_j| + 1/2 < 1.6 m + 1 (|V_j| >= 1), and
//    in the extension step |q| <= |V_i1| + 1; a product q U_i < 2^68, a row
//    partly updated < 2^71.
//  - s <= m^2 (the vector (m, 0, ..., 0)), so s V_j.V_j < 2^126, and a box
//    coordinate |x_j| < 1.6 m; a search vector's entries stay below 2^71. Its
//    square is taken only once every entry is at most sqrt(s), so < 8 m^2.
#include "spectral.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "rng/rng.hpp"

#ifndef __SIZEOF_INT128__
#error "the spectral test needs a compiler with 128-bit integers (__int128)"
#endif

namespace spectral {
namespace {

__extension__ using wide = __int128;
__extension__ using uwide = unsigned __int128;

constexpr int max_dim = 8;
using row = std::array<wide, max_dim>;
using basis = std::array<row, max_dim>;

// Floor of p / q for q > 0.
wide floor_div(wide p, wide q) {
    const wide d = p / q;
    return p % q < 0 ? d - 1 : d;
}

// The integer nearest to p / q for q > 0, halves rounded up.
wide round_div(wide p, wide q) { return floor_div(2 * p + q, 2 * q); }

wide abs_value(wide x) { return x < 0 ? -x : x; }

// Floor of the square root of n >= 0, digit by digit in base 4.
wide isqrt(wide n) {
    auto rest = static_cast<uwide>(n);
    uwide root = 0;
    uwide bit = uwide{1} << 126U;
    while (bit > rest) {
        bit >>= 2U;
    }
    while (bit != 0) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1U) + bit;
        } else {
            root >>= 1U;
        }
        bit >>= 2U;
    }
    return static_cast<wide>(root);
}

wide dot(const row& x, const row& y, int t) {
    wide sum = 0;
    for (int i = 0; i < t; ++i) {
        sum += x[static_cast<std::size_t>(i)] * y[static_cast<std::size_t>(i)];
    }
    return sum;
}

// x += q y over the first t coordinates.
void add_multiple(row& x, wide q, const row& y, int t) {
    for (int i = 0; i < t; ++i) {
        x[static_cast<std::size_t>(i)] += q * y[static_cast<std::size_t>(i)];
    }
}

// Pairwise reduction (Knuth's steps S5 and S6): while some V_i.V_j exceeds
// V_j.V_j / 2 in magnitude, V_i -= q V_j with q the nearest integer to
// V_i.V_j / V_j.V_j, which strictly shortens V_i, and U_j += q U_i, which
// keeps U V^T = m I. Ends after t consecutive rows j without a change. Each
// new U_j is a dual vector, so s (the shortest seen) follows it.
void reduce(basis& u, basis& v, int t, wide& s) {
    auto last = static_cast<std::size_t>(t - 1);  // V_t = m e_t is reduced already
    const auto dim = static_cast<std::size_t>(t);
    std::size_t j = 0;
    while (j != last) {
        const wide vjj = dot(v[j], v[j], t);
        for (std::size_t i = 0; i < dim; ++i) {
            if (i == j) {
                continue;
            }
            const wide vij = dot(v[i], v[j], t);
            if (2 * abs_value(vij) > vjj) {
                const wide q = round_div(vij, vjj);
                add_multiple(v[i], -q, v[j], t);
                add_multiple(u[j], q, u[i], t);
                s = std::min(s, dot(u[j], u[j], t));
                last = j;
            }
        }
        j = (j + 1) % dim;
    }
}

// The exhaustive search over the box |x_j| <= z_j (Knuth's steps S7 to S10),
// one vector of each pair +-y: the first non-zero x_j is positive.
class box_search {
public:
    box_search(const basis& u, const basis& v, int t, wide m, wide s)
        : u_(u), t_(t), s_(s), limit_(isqrt(s)) {
        for (std::size_t j = 0; j < static_cast<std::size_t>(t); ++j) {
            z_[j] = isqrt(dot(v[j], v[j], t) * s / (m * m));
        }
    }

    // The squared length of the shortest non-zero dual vector, if shorter
    // than the s given, else that s.
    wide shortest() {
        walk(0, row{}, true);
        return s_;
    }

private:
    void walk(int k, const row& y, bool leading) {
        if (k == t_) {
            if (!leading) {
                consider(y);
            }
            return;
        }
        const auto kk = static_cast<std::size_t>(k);
        const wide from = leading ? 0 : -z_[kk];
        row w = y;
        add_multiple(w, from, u_[kk], t_);
        for (wide x = from; x <= z_[kk]; ++x) {
            walk(k + 1, w, leading && x == 0);
            add_multiple(w, 1, u_[kk], t_);
        }
    }

    void consider(const row& y) {
        for (int i = 0; i < t_; ++i) {
            if (abs_value(y[static_cast<std::size_t>(i)]) > limit_) {
                return;
            }
        }
        s_ = std::min(s_, dot(y, y, t_));
    }

    const basis& u_;
    int t_;
    wide s_;
    wide limit_;
    row z_{};
};

// nu_t^2 for t = 2..max_dim of the dual lattices {h : h.(1, a, ..., a^(t-1))
// = 0 (mod 2^m_bits)}, m_bits <= 31; entries 0 and 1 are unused.
std::array<std::uint64_t, max_dim + 1> shortest_dual_vectors(std::uint32_t a, int m_bits) {
    const wide m = wide{1} << static_cast<unsigned>(m_bits);
    // t = 1: the dual lattice is m Z, U = (m), V = (1).
    basis u{};
    basis v{};
    u[0][0] = m;
    v[0][0] = 1;
    wide s = m * m;
    wide r = 1;  // a^(t-1) mod m
    std::array<std::uint64_t, max_dim + 1> nu2{};
    for (int t = 2; t <= max_dim; ++t) {
        // Knuth's step S4: U_t = (-r, 0, ..., 0, 1) and V_t = m e_t extend
        // the bases, and V_i gains r V_i1 as its new coordinate, which U_t
        // needs for U_t.V_i = 0; it is brought into [-m/2, m/2] by
        // subtracting q V_t, balanced by U_t += q U_i.
        const auto k = static_cast<std::size_t>(t - 1);
        r = r * a % m;
        u[k][0] = -r;
        u[k][k] = 1;
        v[k][k] = m;
        for (std::size_t i = 0; i < k; ++i) {
            const wide c = v[i][0] * r;
            const wide q = round_div(c, m);
            v[i][k] = c - q * m;
            add_multiple(u[k], q, u[i], t);
        }
        s = std::min(s, dot(u[k], u[k], t));
        reduce(u, v, t, s);
        s = box_search(u, v, t, m, s).shortest();
        nu2[static_cast<std::size_t>(t)] = static_cast<std::uint64_t>(s);
    }
    return nu2;
}

// printf into a string; the lines here are short.
template <typename... Args>
std::string format(const char* pattern, Args... values) {
    std::array<char, 256> line{};
    const int n = std::snprintf(line.data(), line.size(), pattern, values...);
    return std::string(line.data(),
                       n < 0 ? 0 : std::min(static_cast<std::size_t>(n), line.size() - 1));
}

}  // namespace

std::string report(std::uint32_t multiplier, int modulus_bits) {
    const int bits = modulus_bits;
    // The generator modulo 2^K sees only A mod 2^K. The class rule changes
    // nothing above bit 2, so applying it (through the library) before the
    // reduction gives the same as applying it after: for K = 32 this is the
    // multiplier the library uses, for smaller K its residue.
    rng::generator gen;
    gen.set_multiplier(multiplier);
    const std::uint32_t mask = bits == 32 ? 0xFFFFFFFFU : (std::uint32_t{1} << bits) - 1U;
    const std::uint32_t a = gen.get_multiplier() & mask;
    const bool five = a % 8U == 5U;
    const int m_bits = five ? bits - 2 : bits - 1;

    std::string out = "multiplier " + std::to_string(a) + (five ? " = 5" : " = 3") + " (mod 8)";
    if (a != multiplier) {
        out += " (from " + std::to_string(multiplier) + ")";
    }
    out += ", modulus 2^" + std::to_string(bits) + ", lattice modulus M = 2^" +
           std::to_string(m_bits) + "\n";
    out += format("%2s %12s %14s %14s %8s\n", "t", "nu_t^2", "nu_t", "1/nu_t", "S_t");

    // gamma_t^t, Hermite's constants raised to the t-th power.
    constexpr std::array<double, max_dim + 1> hermite_power = {
        0.0, 0.0, 4.0 / 3.0, 2.0, 4.0, 8.0, 64.0 / 3.0, 64.0, 256.0};
    const std::array<std::uint64_t, max_dim + 1> nu2 = shortest_dual_vectors(a, m_bits);
    double min_merit = 0.0;
    int min_t = 0;
    for (int t = 2; t <= max_dim; ++t) {
        const auto tt = static_cast<std::size_t>(t);
        const double nu = std::sqrt(static_cast<double>(nu2[tt]));
        const double merit = nu / (std::pow(hermite_power[tt], 1.0 / (2.0 * t)) *
                                   std::exp2(static_cast<double>(m_bits) / t));
        out += format("%2d %12s %14.4f %14.6e %8.4f\n", t, std::to_string(nu2[tt]).c_str(), nu,
                      1.0 / nu, merit);
        if (min_t == 0 || merit < min_merit) {
            min_merit = merit;
            min_t = t;
        }
    }
    out += format("min S_t = %.4f (t = %d)\n", min_merit, min_t);
    return out;
}

}  // namespace spectral
