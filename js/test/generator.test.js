// The generator against the known answers: seeding, the class rule, the
// sequence of states and draws, fills, skips and checkpoints.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";

import { DEFAULT_MULTIPLIER, Generator, PERIOD, SCALE } from "../lehmer_rng.js";
import { bitsOf, records } from "./known_answers.js";

const u = (s) => Number(s);

test("constants", () => {
    assert.equal(bitsOf(SCALE), records("scale")[0][0]);
    assert.equal(DEFAULT_MULTIPLIER, u(records("default_multiplier")[0][0]));
    assert.equal(PERIOD, u(records("period")[0][0]));
});

test("seeds, the class rule and an unseeded generator", () => {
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
});

test("the sequence: states and draws, one at a time and filled", () => {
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
});

test("skip in both directions, Numbers and BigInts of any size", () => {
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
});

test("save and restore; words no generator holds are refused", () => {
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
});

test("generators are independent, and those collected free their memory", () => {
    const a = new Generator(1);
    const b = new Generator(1);
    a.random(10);
    assert.equal(b.next(), new Generator(1).next());

    // 2 million generators made and dropped would hold 32 MB if none were
    // freed; the memory must stay at its start.
    const script = `
        import { Generator, memoryBytes } from ${JSON.stringify(new URL("../lehmer_rng.js", import.meta.url).href)};
        const start = memoryBytes();
        for (let round = 0; round < 40; ++round) {
            for (let i = 0; i < 50000; ++i) new Generator(i).next();
            gc();
            await new Promise((resolve) => setTimeout(resolve, 0));
        }
        console.log(start, memoryBytes());`;
    const run = spawnSync(process.execPath, ["--expose-gc", "--input-type=module", "-e", script], {
        encoding: "utf8",
    });
    assert.equal(run.status, 0, run.stderr);
    const [start, end] = run.stdout.trim().split(" ").map(Number);
    assert.ok(end <= start + 4 * 2 ** 20, `memory grew from ${start} to ${end} bytes`);
});
