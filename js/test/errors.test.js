// Bad arguments: a TypeError or RangeError that names the argument, thrown
// before any step.
import assert from "node:assert/strict";
import { test } from "node:test";

import { Generator, spectral } from "../lehmer_rng.js";

// [call, error type, message pattern]
const cases = [
    [(g) => g.seed(-1), RangeError, /^s: -1 is out of range \(0\.\.4294967295\)$/],
    [(g) => g.seed(2 ** 32), RangeError, /^s: 4294967296 is out of range/],
    [(g) => g.seed(1.5), RangeError, /^s: 1\.5 is not an integer$/],
    [(g) => g.seed(NaN), RangeError, /^s: NaN is not an integer$/],
    [(g) => g.seed("7"), TypeError, /^s must be an integer \(a Number or a BigInt\), not a string$/],
    [(g) => g.seed(2n ** 32n), RangeError, /^s: 4294967296 is out of range/],
    [(g) => g.setMultiplier(null), TypeError, /^a must be an integer/],
    [(g) => g.random(-1), RangeError, /^n: -1 is out of range/],
    [(g) => g.random(), TypeError, /^n must be an integer/],
    [(g) => g.states(0.5), RangeError, /^n: 0\.5 is not an integer$/],
    [(g) => g.fill([0, 0]), TypeError, /^out must be a Float64Array, not an Array$/],
    [(g) => g.fill(new Float32Array(2)), TypeError, /^out must be a Float64Array, not Float32Array$/],
    [(g) => g.skip(0.5), RangeError, /^n: 0\.5 is not an integer$/],
    [(g) => g.skip(Infinity), RangeError, /^n: Infinity is not an integer$/],
    [(g) => g.skip("1"), TypeError, /^n must be an integer/],
    [(g) => g.restore([1, 2]), RangeError, /^words: 2 words, expected 3/],
    [(g) => g.restore(5), TypeError, /^words must be an array of three integers, not a number$/],
    [(g) => g.restore([5, 1, -1]), RangeError, /^words\[2\]: -1 is out of range/],
    [(g) => g.restore([5, 2, 2]), RangeError, /^words: \[5, 2, 2\] is not a state of the generator$/],
    [(g) => g.below(-1), RangeError, /^bound: -1 is out of range/],
    [(g) => g.below(), TypeError, /^bound must be an integer/],
    [(g) => g.uniform(0, "1"), TypeError, /^b must be a Number, not a string$/],
    [(g) => g.uniform(), TypeError, /^a must be a Number, not undefined$/],
    [(g) => g.fillBelow(new Float64Array(2), 6), TypeError, /^out must be a Uint32Array/],
    [(g) => g.fillBelow(new Uint32Array(2), 6.5), RangeError, /^bound: 6\.5 is not an integer$/],
    [(g) => g.fillUniform(new Float64Array(2), 0, 1n), TypeError, /^b must be a Number, not a bigint$/],
    [(g) => g.fillNormal(new Uint32Array(2)), TypeError, /^out must be a Float64Array/],
    [(g) => g.fillExponential(null), TypeError, /^out must be a Float64Array, not null$/],
    [(g) => g.shuffle("abc"), TypeError, /^array must be an Array or a typed array, not a string$/],
    [(g) => g.shuffle(new DataView(new ArrayBuffer(8))), TypeError, /^array must be an Array or a typed array/],
];

test("bad arguments of a generator's methods, before any step", () => {
    for (const [call, type, message] of cases) {
        const g = new Generator(12345);
        assert.throws(() => call(g), (e) => e instanceof type && message.test(e.message), call.toString());
        assert.deepEqual(g.save(), [663608941, 12345, 12345], call.toString());
    }
});

test("bad arguments of the constructor and of spectral", () => {
    assert.throws(() => new Generator(-1), { name: "RangeError", message: /^seed: -1 is out of range/ });
    assert.throws(() => new Generator(null), { name: "TypeError", message: /^seed must be an integer/ });
    assert.throws(() => new Generator(1, 2 ** 32), { name: "RangeError", message: /^multiplier: 4294967296 is out/ });
    assert.throws(() => new Generator(1, "5"), { name: "TypeError", message: /^multiplier must be an integer/ });
    assert.throws(() => spectral(5, 7), { name: "RangeError", message: /^bits: 7 is out of range \(8\.\.32\)$/ });
    assert.throws(() => spectral(5, 33), { name: "RangeError", message: /^bits: 33 is out of range \(8\.\.32\)$/ });
    assert.throws(() => spectral(-5), { name: "RangeError", message: /^multiplier: -5 is out of range/ });
});
