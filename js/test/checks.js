// The checks of the package against the known answers, shared by npm test
// (known_answers.test.js, in Node) and test/browser.html (in a browser): each
// takes the table's records(key) and an assert with equal, deepEqual, ok and
// throws (Node's assert/strict, or the page's own).
import { DEFAULT_MULTIPLIER, Generator, PERIOD, SCALE } from "../lehmer_rng.js";
import { bitsOf, doubleOf } from "./table.js";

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
function check(records, assert, key, parse, call, fill) {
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

export const checks = {
    "constants": (records, assert) => {
        assert.equal(bitsOf(SCALE), records("scale")[0][0]);
        assert.equal(DEFAULT_MULTIPLIER, u(records("default_multiplier")[0][0]));
        assert.equal(PERIOD, u(records("period")[0][0]));
    },

    "seeds, the class rule and an unseeded generator": (records, assert) => {
        for (const [given, stored] of records("seed")) {
            for (const g of [new Generator(u(given)), new Generator(BigInt(given))]) {
                assert.deepEqual([g.seedValue, g.state], [u(stored), u(stored)], `seed ${given}`);
            }
            const g = new Generator(5);
            g.next();
            g.seed(u(given));
            assert.deepEqual([g.seedValue, g.state, g.multiplier], [u(stored), u(stored), DEFAULT_MULTIPLIER]);
        }
        for (const [given, used] of records("multiplier")) {
            assert.equal(new Generator(1, u(given)).multiplier, u(used), `multiplier ${given}`);
            const g = new Generator(3);
            g.setMultiplier(u(given));
            assert.deepEqual([g.multiplier, g.seedValue, g.state], [u(used), 3, 3]);
        }
        const fresh = new Generator();
        assert.deepEqual(fresh.save(), [DEFAULT_MULTIPLIER, 0, 0]);
        assert.deepEqual([fresh.next(), ...fresh.random(3)], [0, 0, 0, 0]);
        fresh.restart();
        assert.deepEqual([fresh.seedValue, fresh.state], [1, 1]);
    },

    "the sequence: states and draws, one at a time and filled": (records, assert) => {
        for (const [a, seed, n, state, bits] of records("sequence")) {
            const g = new Generator(u(seed), u(a));
            let draw = 0;
            for (let i = 0; i < u(n); ++i) draw = g.next();
            assert.deepEqual([g.state, bitsOf(draw)], [u(state), bits], `${a} ${seed} ${n}`);

            const filled = new Generator(u(seed), u(a)).random(u(n));
            assert.equal(bitsOf(filled[u(n) - 1]), bits);
            const states = new Generator(u(seed), u(a)).states(u(n));
            assert.equal(states[u(n) - 1], u(state));
        }
        // Across the pieces in which a fill passes through WebAssembly memory.
        const n = 100003;
        const one = new Generator(7, 65539);
        const each = Array.from({ length: n }, () => one.next());
        const g = new Generator(7, 65539);
        const out = new Float64Array(n);
        assert.equal(g.fill(out), out);
        assert.deepEqual(Array.from(out, bitsOf), each.map(bitsOf));
        assert.equal(g.state, one.state);
        const s = new Generator(7, 65539).states(n);
        assert.deepEqual(Array.from(s, (x) => x * SCALE), each);
        assert.deepEqual([new Generator(1).random(0).length, new Generator(1).states(0).length], [0, 0]);
    },

    "skip in both directions, Numbers and BigInts of any size": (records, assert) => {
        for (const [a, seed, n, state] of records("skip")) {
            const big = BigInt(n);
            const g = new Generator(u(seed), u(a));
            g.skip(big);
            assert.equal(g.state, u(state), `skip ${n}`);
            if (Number.isSafeInteger(Number(n))) {
                const h = new Generator(u(seed), u(a));
                h.skip(Number(n));
                assert.equal(h.state, u(state), `skip Number ${n}`);
            }
            // Whole periods more, far beyond 64 bits, change nothing.
            const far = new Generator(u(seed), u(a));
            far.skip(big + BigInt(PERIOD) * 10n ** 30n);
            assert.equal(far.state, u(state));
            far.skip(-(big + BigInt(PERIOD) * 10n ** 30n));
            assert.equal(far.state, new Generator(u(seed), u(a)).state);
        }
        // A Number beyond 2^53 is an exact integer: 2^60 is a whole number of periods.
        const g = new Generator(12345);
        g.skip(2 ** 60);
        assert.equal(g.state, 12345);
        g.skip(-1e300);
        const h = new Generator(12345);
        h.skip(BigInt(-1e300));
        assert.equal(g.state, h.state);
    },

    "save and restore; words no generator holds are refused": (records, assert) => {
        const g = new Generator(2024);
        g.skip(99);
        const words = g.save();
        const after = g.random(5);
        g.restore(words);
        assert.deepEqual(g.random(5), after);
        g.restore(new Uint32Array(words));
        g.restore(words.map(BigInt));
        assert.deepEqual(g.save(), words);

        for (const [m, seed, state, sm, ss, sx, next] of records("restore")) {
            const reachable =
                (u(m) % 8 === 3 || u(m) % 8 === 5) &&
                ((u(seed) % 2 === 1 && u(state) % 2 === 1) || (u(seed) === 0 && u(state) === 0));
            const h = new Generator(9);
            if (reachable) {
                h.restore([u(m), u(seed), u(state)]);
                assert.deepEqual(h.save(), [u(sm), u(ss), u(sx)]);
                h.next();
                assert.equal(h.state, u(next));
            } else {
                assert.throws(() => h.restore([u(m), u(seed), u(state)]), RangeError, `restore ${m} ${seed} ${state}`);
                assert.deepEqual(h.save(), [DEFAULT_MULTIPLIER, 9, 9]);
                // What the library makes of them, where those words are reachable.
                if (u(ss) % 2 === 1 && u(sx) % 2 === 1) {
                    h.restore([u(sm), u(ss), u(sx)]);
                    h.next();
                    assert.equal(h.state, u(next));
                }
            }
        }
        for (const bad of [[8, 1, 1], [5, 2, 3], [5, 3, 2], [5, 0, 1], [5, 1, 0], [663608941, 0, 5]]) {
            const h = new Generator(9);
            assert.throws(() => h.restore(bad), /words: .* is not a state of the generator/);
            assert.deepEqual(h.save(), [DEFAULT_MULTIPLIER, 9, 9]);
        }
        for (const good of [[5, 1, 3], [3, 0, 0], [4294967291, 4294967295, 1]]) {
            const h = new Generator();
            h.restore(good);
            assert.deepEqual(h.save(), good);
        }
    },

    "below": (records, assert) => {
        check(
            records,
            assert,
            "variate_below",
            ([multiplier, state, bound, after, ...r]) => ({ multiplier, state, args: [u(bound)], after, results: r.map(u) }),
            (g, bound) => g.below(bound),
            (g, n, bound) => g.fillBelow(new Uint32Array(n), bound),
        );
    },

    "uniform": (records, assert) => {
        const bits = (xs) => Array.from(xs, bitsOf);
        check(
            records,
            assert,
            "variate_uniform",
            ([multiplier, state, a, b, after, ...r]) => ({
                multiplier, state, args: [doubleOf(a), doubleOf(b)], after, results: r,
            }),
            (g, a, b) => bitsOf(g.uniform(a, b)),
            (g, n, a, b) => bits(g.fillUniform(new Float64Array(n), a, b)),
        );
    },

    "exponential and normal": (records, assert) => {
        const parse = ([multiplier, state, after, ...r]) => ({ multiplier, state, args: [], after, results: r });
        check(records, assert, "variate_exponential", parse, (g) => bitsOf(g.exponential()),
            (g, n) => Array.from(g.fillExponential(new Float64Array(n)), bitsOf));
        check(records, assert, "variate_normal", parse, (g) => bitsOf(g.normal()),
            (g, n) => Array.from(g.fillNormal(new Float64Array(n)), bitsOf));
    },

    "shuffle: the library's order, for Arrays and typed arrays, in place": (records, assert) => {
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
    },
};
