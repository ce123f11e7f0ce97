// The variates against the known answers, one call at a time and as fills,
// and the shuffle's order. Each record's generator is set as the C library's
// rng_restore sets it (multiplier, and the state as seed and state); records
// of states no generator reaches here (even ones) are left to the C tests.
import assert from "node:assert/strict";
import { test } from "node:test";

import { Generator } from "../lehmer_rng.js";
import { bitsOf, doubleOf, records } from "./known_answers.js";

const u = (s) => Number(s);

// The generator of a record, or null when its state is not reachable.
function generatorAt(multiplier, state) {
    const m = u(multiplier);
    const x = u(state);
    if (!(m % 8 === 3 || m % 8 === 5) || (x % 2 === 0 && x !== 0)) return null;
    const g = new Generator();
    g.restore([m, x, x]);
    return g;
}

// Each record of a variate: one at a time, then as a fill from the same start.
function check(key, parse, call, fill) {
    let used = 0;
    for (const record of records(key)) {
        const { multiplier, state, args, after, results } = parse(record);
        const g = generatorAt(multiplier, state);
        if (g === null) continue;
        ++used;
        const got = Array.from({ length: results.length }, () => call(g, ...args));
        assert.deepEqual([got, g.state], [results, u(after)], `${key} ${record.join(" ")}`);
        const h = generatorAt(multiplier, state);
        assert.deepEqual([Array.from(fill(h, results.length, ...args)), h.state], [results, u(after)],
            `${key} fill ${record.join(" ")}`);
    }
    assert.ok(used >= 4, `${key}: only ${used} records reachable`);
}

test("below", () => {
    check(
        "variate_below",
        ([multiplier, state, bound, after, ...r]) => ({ multiplier, state, args: [u(bound)], after, results: r.map(u) }),
        (g, bound) => g.below(bound),
        (g, n, bound) => g.fillBelow(new Uint32Array(n), bound),
    );
});

test("uniform", () => {
    const bits = (xs) => Array.from(xs, bitsOf);
    check(
        "variate_uniform",
        ([multiplier, state, a, b, after, ...r]) => ({
            multiplier, state, args: [doubleOf(a), doubleOf(b)], after, results: r,
        }),
        (g, a, b) => bitsOf(g.uniform(a, b)),
        (g, n, a, b) => bits(g.fillUniform(new Float64Array(n), a, b)),
    );
});

test("exponential and normal", () => {
    const parse = ([multiplier, state, after, ...r]) => ({ multiplier, state, args: [], after, results: r });
    check("variate_exponential", parse, (g) => bitsOf(g.exponential()),
        (g, n) => Array.from(g.fillExponential(new Float64Array(n)), bitsOf));
    check("variate_normal", parse, (g) => bitsOf(g.normal()),
        (g, n) => Array.from(g.fillNormal(new Float64Array(n)), bitsOf));
});

test("shuffle: the library's order, for Arrays and typed arrays, in place", () => {
    let used = 0;
    for (const [multiplier, state, n, after, ...order] of records("variate_shuffle")) {
        const want = order.map(u);
        for (const make of [(k) => Array.from({ length: k }, (_, i) => i), (k) => Float64Array.from({ length: k }, (_, i) => i)]) {
            const g = generatorAt(multiplier, state);
            if (g === null) continue;
            ++used;
            const items = make(u(n));
            assert.equal(g.shuffle(items), items);
            assert.deepEqual([Array.from(items), g.state], [want, u(after)], `shuffle ${multiplier} ${state} ${n}`);
        }
    }
    assert.ok(used >= 4);
    // Any elements follow the same order; none or one element takes no step.
    const g = new Generator(1);
    const words = ["a", "b", "c", "d", "e", "f", "g", "h"];
    g.shuffle(words);
    const h = new Generator(1);
    const index = h.shuffle([0, 1, 2, 3, 4, 5, 6, 7]);
    assert.deepEqual(words, index.map((i) => "abcdefgh"[i]));
    for (const few of [[], [42]]) {
        const k = new Generator(1);
        k.shuffle(few);
        assert.equal(k.state, 1);
    }
});
