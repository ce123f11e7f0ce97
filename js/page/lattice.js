// The successive pairs of the generator modulo 2^K that the page draws, and
// the lines that hold them. The multiplier and the seed go through the
// library's rules (a Generator), then are taken mod 2^K, as rng-spectral
// takes the multiplier.
import { Generator } from "../lehmer_rng.js";

// A picture shows about this many of the lines that hold the pairs, at most
// this many pairs.
const lineTarget = 64;
const pairLimit = 2 ** 16;

// The shortest non-zero vector h of the dual lattice {h : h1 + a h2 = 0 (mod m)}
// (Gauss's reduction of a two-dimensional basis), as [h1, h2] Numbers.
function shortestDual(a, m) {
    let u = [m, 0n];
    let v = [(m - (a % m)) % m, 1n];
    const dot = (p, q) => p[0] * q[0] + p[1] * q[1];
    if (dot(u, u) > dot(v, v)) [u, v] = [v, u];
    for (;;) {
        // v -= q u with q the integer nearest to v.u / u.u.
        const uu = dot(u, u);
        const vu = dot(v, u);
        let q = (2n * vu + uu) / (2n * uu);
        if (2n * vu + uu < 0n && (2n * vu + uu) % (2n * uu) !== 0n) q -= 1n;
        v = [v[0] - q * u[0], v[1] - q * u[1]];
        if (dot(v, v) >= uu) break;
        [u, v] = [v, u];
    }
    return u.map(Number);
}

/**
 * The pairs (x_n, x_n+1) of the cycle of seed mod 2^bits that the picture
 * shows, and the lines h1 x + h2 y = const that hold them, h the shortest
 * vector of the dual lattice of the t = 2 spectral test (|h|^2 = nu_2^2).
 * The pairs are those of the cycle in the window [0, side)^2, side the
 * largest power of two with about 64 of the lines crossing it (the whole
 * square when there are fewer). Where that window would hold more than 2^16
 * pairs, the picture is of the first 2^16 pairs from the seed instead.
 * Returns { a, x0, bits, side, cycle, sample, xs, ys, h, lines }: the
 * multiplier and seed mod 2^bits, the window, the cycle length, whether the
 * pairs are the first ones (sample) or all in the window, the pairs as
 * integers (divide by 2^bits for draws), h and the number of lines holding
 * the pairs shown.
 */
export function pairs(seed, multiplier, bits) {
    const g = new Generator(seed, multiplier);
    const modulus = 2 ** bits;
    const a = g.multiplier % modulus;
    const x0 = g.seedValue % modulus;
    const five = a % 8 === 5;
    const cycle = 2 ** (bits - 2);
    const h = shortestDual(BigInt(a), BigInt(five ? cycle : 2 * cycle));
    const crossing = Math.abs(h[0]) + Math.abs(h[1]);
    const zoom = crossing <= lineTarget ? 0 : Math.floor(Math.log2(crossing / lineTarget));
    const side = modulus / 2 ** zoom;
    const sample = cycle / 4 ** zoom > pairLimit;
    const xs = [];
    const ys = [];
    if (sample) {
        // The generator modulo 2^32 reduced is the generator modulo 2^K.
        const states = g.states(pairLimit);
        let x = x0;
        for (const s of states) {
            const y = s % modulus;
            xs.push(x);
            ys.push(y);
            x = y;
        }
    } else {
        // The states of the cycle of x0 are the odd residues congruent to x0
        // mod 4 (a = 5 mod 8), or to x0 or 3 x0 mod 8 (a = 3 mod 8).
        const classes = five ? [x0 % 8, (x0 + 4) % 8] : [x0 % 8, (3 * x0) % 8];
        const mask = bits === 32 ? -1 : modulus - 1;
        for (let base = 0; base < side; base += 8) {
            for (const r of classes) {
                const x = base + r;
                const y = (Math.imul(a, x) & mask) >>> 0;
                if (y < side) {
                    xs.push(x);
                    ys.push(y);
                }
            }
        }
    }
    // Every pair has h1 x + h2 y in one residue class mod 2^K: the line of a
    // pair is floor((h1 x + h2 y) / 2^K), exact in doubles (|h| < 2^17).
    const lines = new Set();
    for (let i = 0; i < xs.length; ++i) lines.add(Math.floor((h[0] * xs[i] + h[1] * ys[i]) / modulus));
    return { a, x0, bits, side, cycle, sample, xs, ys, h, lines: lines.size };
}
