// What JavaScript adds to the library: independent generators, and the
// memory of those garbage collected given back.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { test } from "node:test";

import { Generator } from "../lehmer_rng.js";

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
