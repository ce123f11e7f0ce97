// What the page computes besides the library's calls: the draws written as
// rng-stream writes them, and the picture's pairs and the lines that hold them.
import assert from "node:assert/strict";
import { test } from "node:test";

import { Generator, spectral } from "../lehmer_rng.js";
import { pairs } from "../page/lattice.js";
import { shortest } from "../page/shortest.js";
import { records } from "./known_answers.js";

test("draws are written as rng-stream writes them", () => {
    let used = 0;
    for (const [n, ...rest] of records("stream")) {
        const values = rest.slice(0, Number(n));
        const args = rest.slice(Number(n));
        if (values.length === 0 || values.some((v) => !v.includes(".") && !v.includes("e"))) continue;
        ++used;
        for (const v of values) assert.equal(shortest(Number(v)), v, `rng-stream ${args.join(" ")}`);
    }
    assert.ok(used >= 3);
    // Both forms, and the tie that goes to the fixed one.
    const cases = [[1.5e-5, "1.5e-05"], [0.00015, "0.00015"], [0.001, "0.001"], [1e-7, "1e-07"],
        [2.3283064365386963e-10, "2.3283064365386963e-10"], [0.5, "0.5"], [123, "123"], [1e21, "1e+21"]];
    for (const [x, text] of cases) assert.equal(shortest(x), text);
});

test("the pairs drawn are the generator's, on lines of the spectral test's nu_2", () => {
    for (const [seed, a, bits] of [[1, 663608941, 12], [7, 65539, 10], [3, 69069, 16], [1, 663608941, 32],
        [12345, 4294967291, 24], [2, 3, 8], [5, 1103515245, 19], [9, 4294967291, 32], [1, 65539, 32]]) {
        const p = pairs(seed, a, bits);
        const modulus = 2 ** bits;
        // Each pair is a step of the generator modulo 2^K, from the cycle of the seed.
        const g = new Generator(seed, a);
        const x0 = g.seedValue % modulus;
        const on = new Set();
        if (p.side === modulus || p.sample) {
            // The whole cycle, or its start: walk it with the library (the
            // generator modulo 2^32 reduced is the generator modulo 2^K).
            const n = p.sample ? p.xs.length : p.cycle;
            assert.equal(p.xs.length, n, `${a} mod 2^${bits}`);
            const x = [x0, ...Array.from(g.states(n), (s) => s % modulus)];
            for (let i = 0; i < n; ++i) on.add(`${x[i]} ${x[i + 1]}`);
            if (!p.sample) assert.equal(x[n], x0);
        } else {
            assert.ok(p.xs.length >= 2 ** 9 && p.xs.length <= 2 ** 16, `${a} mod 2^${bits}: ${p.xs.length} pairs`);
        }
        for (let i = 0; i < p.xs.length; ++i) {
            assert.ok(p.xs[i] < p.side && p.ys[i] < p.side);
            if (on.size > 0) assert.ok(on.has(`${p.xs[i]} ${p.ys[i]}`));
            else assert.equal(p.ys[i], Number((BigInt(p.a) * BigInt(p.xs[i])) % BigInt(modulus)));
        }
        const nu2 = spectral(a, bits).split("\n").find((line) => /^ 2 /.test(line)).trim().split(/ +/)[1];
        assert.equal(p.h[0] ** 2 + p.h[1] ** 2, Number(nu2), `${a} mod 2^${bits}`);
        assert.ok(p.lines >= 1 && p.lines <= Math.abs(p.h[0]) + Math.abs(p.h[1]) + 1);
    }
});
