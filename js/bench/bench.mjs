// Speed of the package's fills in Node beside the native library's portable
// path (the one WebAssembly has), 10^6 values a call:
//
//   node bench/bench.mjs [--native RNG_BENCH] [--json] [--repetitions R]
//
// prints, per fill, the median time per value over R repetitions (default
// 9) of about 0.3 s each; with --native (the benchmark program bench/rng_bench
// of a CMake build) also the native figure, run with RNG_FILL=portable, and
// the ratio. --json prints Google Benchmark's JSON instead (the rows
// "js/<fill>", per_item in seconds), for scripts/benchmark-report --extra.
import { execFileSync } from "node:child_process";

import { Generator } from "../lehmer_rng.js";

const args = process.argv.slice(2);
const option = (name) => {
    const i = args.indexOf(name);
    return i < 0 ? undefined : args[i + 1];
};
const native = option("--native");
const json = args.includes("--json");
const repetitions = Number(option("--repetitions") ?? 9);
const n = 1e6;

const g = new Generator(1);
const doubles = new Float64Array(n);
const words = new Uint32Array(n);
// [row, what, native benchmark of the same work, the call]
const rows = [
    ["fill", "fill of 10^6 draws", "variates/rng_fill", () => g.fill(doubles)],
    ["fillNormal", "fillNormal of 10^6", "variates/fill_normal", () => g.fillNormal(doubles)],
    ["fillExponential", "fillExponential of 10^6", "variates/fill_exponential", () => g.fillExponential(doubles)],
    ["fillUniform", "fillUniform(-1, 1) of 10^6", "variates/fill_uniform", () => g.fillUniform(doubles, -1, 1)],
    ["fillBelow", "fillBelow(6) of 10^6", "variates/fill_below", () => g.fillBelow(words, 6)],
];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Seconds per value: the median of the repetitions, each as many calls as
// fill about 0.3 s.
function measure(call) {
    for (let i = 0; i < 5; ++i) call();
    const start = performance.now();
    call();
    const once = Math.max((performance.now() - start) / 1000, 1e-6);
    const calls = Math.max(1, Math.round(0.3 / once));
    const times = [];
    for (let r = 0; r < repetitions; ++r) {
        const t = performance.now();
        for (let i = 0; i < calls; ++i) call();
        times.push((performance.now() - t) / 1000 / calls / n);
    }
    return median(times);
}

// The native figures: median per_item of each benchmark named.
function nativeTimes(program) {
    const filter = `^(${rows.map((r) => r[2]).join("|")})$`;
    const out = execFileSync(program, [
        `--benchmark_filter=${filter}`, "--benchmark_format=json",
        `--benchmark_repetitions=${repetitions}`, "--benchmark_report_aggregates_only=true",
        "--benchmark_min_time=0.3",
    ], { env: { ...process.env, RNG_FILL: "portable" }, encoding: "utf8", maxBuffer: 1 << 26 });
    const times = new Map();
    for (const b of JSON.parse(out).benchmarks) {
        if (b.aggregate_name === "median") times.set(b.run_name, b.per_item);
    }
    return times;
}

const measured = rows.map(([row, what, , call]) => ({ row, what, seconds: measure(call) }));
if (json) {
    const benchmarks = measured.map(({ row, what, seconds }) => ({
        name: `js/${row}`,
        run_name: `js/${row}`,
        aggregate_name: "median",
        label: `lehmer-rng \`${what}\` in Node ${process.versions.node} (WebAssembly) | `,
        per_item: seconds,
    }));
    process.stdout.write(`${JSON.stringify({ benchmarks }, null, 2)}\n`);
} else {
    const natives = native === undefined ? null : nativeTimes(native);
    const ns = (s) => `${(s * 1e9).toFixed(3)} ns`;
    process.stdout.write(`Node ${process.versions.node}, median of ${repetitions}, per value\n`);
    for (const [i, { what, seconds }] of measured.entries()) {
        let line = `${what.padEnd(28)} ${ns(seconds).padStart(11)}`;
        const base = natives?.get(rows[i][2]);
        if (base !== undefined) {
            line += `   native portable ${ns(base).padStart(11)}   ratio ${(seconds / base).toFixed(2)}`;
        }
        process.stdout.write(`${line}\n`);
    }
}
