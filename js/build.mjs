// Builds the package's generated files from the library's own sources in this
// checkout, with Debian's emscripten (emcc); downloads nothing.
//
//   node build.mjs [--force]
//
// Writes, beside this file:
//   lehmer_rng_wasm.js       the WebAssembly module (the library's sources named
//                            by the top CMakeLists.txt, tools/common/spectral.cpp
//                            and src/glue.cpp), base64 in an ES module, so that
//                            Node and browsers load it alike, with no fetch; and
//                            the names of the variates of one state, which
//                            lehmer_rng.js makes methods of
//   lehmer_rng_wasm.d.ts     its types, with those methods and their contracts
//   test/known_answers.txt   the project's table of known answers, for npm test
//   LICENSE                  the project's licence
// and nothing when both are newer than every input (--force builds anyway).
// The library's sources are read from the folder above this one, or from
// $LEHMER_RNG_SOURCE. emcc is found on PATH, or in $EMCC.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.env.LEHMER_RNG_SOURCE ?? path.join(here, ".."));
const force = process.argv.includes("--force");

function fail(message) {
    process.stderr.write(`build.mjs: ${message}\n`);
    process.exit(1);
}

function read(relative) {
    const file = path.join(root, relative);
    try {
        return fs.readFileSync(file, "utf8");
    } catch {
        return fail(`cannot read ${file}: set LEHMER_RNG_SOURCE to the top of a lehmer_rng checkout`);
    }
}

const cmake = read("CMakeLists.txt");
const version = /project\(\s*lehmer_rng\s+VERSION\s+(\d+)\.(\d+)\.(\d+)/.exec(cmake);
if (!version) fail("no 'project(lehmer_rng VERSION x.y.z' in CMakeLists.txt");

// The .cpp files of src/ that add_library/target_sources give the library's
// targets (lehmer_rng and its object libraries lehmer_rng_*): those named, and
// for ${var} those its file(GLOB var ...) patterns (src/<folder>/*.cpp) match,
// each pattern's sorted by name as CMake sorts them.
const globbed = new Map();
for (const call of cmake.matchAll(/file\(\s*GLOB\s+(\w+)\s([^)]*)\)/g)) {
    const found = [];
    for (const pattern of call[2].split(/\s+/)) {
        const folder = /^(src\/[\w/]*)\*\.cpp$/.exec(pattern);
        if (!folder) continue;
        const names = fs.readdirSync(path.join(root, folder[1])).filter((name) => name.endsWith(".cpp"));
        found.push(...names.sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)).map((name) => folder[1] + name));
    }
    globbed.set(call[1], found);
}
const sources = [];
for (const call of cmake.matchAll(/(?:add_library|target_sources)\(\s*lehmer_rng\w*\s([^)]*)\)/g)) {
    for (const token of call[1].split(/\s+/)) {
        const variable = /^\$\{(\w+)\}$/.exec(token);
        if (variable && !globbed.has(variable[1])) {
            fail(`CMakeLists.txt: ${token} is no file(GLOB) of src/<folder>/*.cpp, which this build reads`);
        }
        for (const source of variable ? globbed.get(variable[1]) : [token]) {
            if (source.startsWith("src/") && source.endsWith(".cpp") && !sources.includes(source)) {
                sources.push(source);
            }
        }
    }
}
if (sources.length === 0) fail("found no library sources for lehmer_rng in CMakeLists.txt");
const packageVersion = JSON.parse(fs.readFileSync(path.join(here, "package.json"), "utf8")).version;
if (packageVersion !== version.slice(1).join(".")) {
    fail(`package.json has version ${packageVersion}, the library ${version.slice(1).join(".")}: make them one`);
}
const inputs = [
    ...sources.map((s) => path.join(root, s)),
    path.join(root, "tools/common/spectral.cpp"),
    path.join(here, "src/glue.cpp"),
];

const wasmModule = path.join(here, "lehmer_rng_wasm.js");
const wasmTypes = path.join(here, "lehmer_rng_wasm.d.ts");
const answers = path.join(here, "test/known_answers.txt");

// Every file the build reads: a change to any of them builds again.
function newestInput() {
    let newest = 0;
    const walk = (dir) => {
        for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
            const p = path.join(dir, entry.name);
            if (entry.isDirectory()) walk(p);
            else newest = Math.max(newest, fs.statSync(p).mtimeMs);
        }
    };
    for (const dir of ["src", "include", "tools/common"]) walk(path.join(root, dir));
    for (const f of ["CMakeLists.txt", "cmake/version.h.in", "abi/lehmer_rng.map", "tests/vectors/known_answers.txt",
        "LICENSE", "scripts/one-state-variates"]) {
        newest = Math.max(newest, fs.statSync(path.join(root, f)).mtimeMs);
    }
    for (const f of [path.join(here, "src/glue.cpp"), path.join(here, "package.json"), fileURLToPath(import.meta.url)]) {
        newest = Math.max(newest, fs.statSync(f).mtimeMs);
    }
    return newest;
}

function upToDate() {
    try {
        const oldest = Math.min(...[wasmModule, wasmTypes, answers].map((f) => fs.statSync(f).mtimeMs));
        return oldest >= newestInput();
    } catch {
        return false;
    }
}

if (!force && upToDate()) {
    process.stdout.write("build.mjs: up to date\n");
    process.exit(0);
}

// The variates of one state (name and contract) that include/rng/rng.h
// declares, as scripts/one-state-variates reads them for every face.
function oneStateVariates() {
    let text;
    try {
        text = execFileSync("awk", ["-f", path.join(root, "scripts/one-state-variates"), path.join(root, "include/rng/rng.h")],
            { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] });
    } catch (e) {
        return fail(e.code === "ENOENT" ? "awk not found" : "scripts/one-state-variates failed");
    }
    const found = text.split("\n").filter((line) => line !== "").map((line) => {
        const [name, contract] = line.split("\t");
        return { name, contract, fill: `fill${name[0].toUpperCase()}${name.slice(1)}` };
    });
    if (!found.some((v) => v.name === "normal")) fail("scripts/one-state-variates found no rng_normal in include/rng/rng.h");
    return found;
}

// lehmer_rng_wasm.d.ts: the module's exports, and the methods lehmer_rng.js
// makes of the variates of one state (Generator extends OneStateVariates).
function declarations(variates) {
    const lines = [
        "// Generated by build.mjs from the lehmer_rng sources: the types of lehmer_rng_wasm.js.",
        "",
        "export const version: string;",
        "export const wasmBase64: string;",
        "/** The variates of one state of include/rng/rng.h, in its order. */",
        "export const variates: readonly string[];",
        "",
        "/** The methods of Generator for the variates of one state, one step per value. */",
        "export interface OneStateVariates {",
    ];
    for (const v of variates) {
        lines.push(
            `    /** ${v.contract.replace(/\*\//g, "* /")} (rng_${v.name}_r) */`,
            `    ${v.name}(): number;`,
            `    /** Fills out with what ${v.name}() returns one by one; returns out. */`,
            `    ${v.fill}(out: Float64Array): Float64Array;`,
        );
    }
    lines.push("}", "");
    return lines.join("\n");
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "lehmer-rng-build-"));
try {
    // rng/version.h from cmake/version.h.in, as CMake writes it.
    const [, major, minor, patch] = version;
    const values = {
        PROJECT_VERSION_MAJOR: major,
        PROJECT_VERSION_MINOR: minor,
        PROJECT_VERSION_PATCH: patch,
        PROJECT_VERSION: `${major}.${minor}.${patch}`,
    };
    const header = read("cmake/version.h.in").replace(/@([A-Za-z_]+)@/g, (_, name) => {
        if (!(name in values)) fail(`cmake/version.h.in: no value for @${name}@`);
        return values[name];
    });
    fs.mkdirSync(path.join(work, "include/rng"), { recursive: true });
    fs.writeFileSync(path.join(work, "include/rng/version.h"), header);

    // The module's exports: every function of a generator of one's own that
    // the version script lists (rng_*_r), but the parallel fills (the module
    // has no threads) and the Fortran forms; the library's version and fill
    // path; and the package's glue (src/glue.cpp).
    const listed = read("abi/lehmer_rng.map")
        .replace(/\/\*[\s\S]*?\*\//g, "")
        .match(/\brng_\w+(?=\s*;)/g) ?? [];
    const exported = [
        ...listed.filter((f) => f.endsWith("_r") && !f.endsWith("_parallel_r") && !f.startsWith("rng_fortran_")),
        "rng_version", "rng_fill_path",
        "rngjs_new", "rngjs_free", "rngjs_scratch", "rngjs_scratch_bytes", "rngjs_skip",
        "rngjs_restore", "rngjs_spectral", "malloc", "free",
    ];
    if (!exported.includes("rng_next_r")) fail("abi/lehmer_rng.map lists no rng_next_r");
    const out = path.join(work, "lehmer_rng.wasm");
    const emcc = process.env.EMCC ?? "emcc";
    // The library's own floating-point settings (the top CMakeLists.txt): no
    // contraction, no fast-math, no exceptions. No errno, so that sqrt is the
    // f64.sqrt instruction. -msimd128 lets the compiler vectorise the fills;
    // WebAssembly's vector lanes round as its scalars do.
    const args = [
        "-O3", "-std=c++17", "-msimd128", "-fno-exceptions", "-ffp-contract=off",
        "-fno-fast-math", "-fno-unsafe-math-optimizations", "-fno-associative-math",
        "-fno-reciprocal-math", "-fsigned-zeros", "-fno-finite-math-only", "-fno-math-errno",
        "-fvisibility=hidden", "-Wall", "-Wextra", "-Wpedantic", "-Wconversion", "-Wsign-conversion",
        // WebAssembly has no floating-point exceptions to keep (clang says so
        // for -fno-unsafe-math-optimizations).
        "-Wno-unsupported-floating-point-opt",
        `-I${path.join(root, "include")}`, `-I${path.join(work, "include")}`,
        `-I${path.join(root, "src")}`, `-I${path.join(root, "tools")}`,
        ...inputs,
        "--no-entry", "-sSTANDALONE_WASM", "-sALLOW_MEMORY_GROWTH", "-sINITIAL_MEMORY=1048576",
        "-sTOTAL_STACK=65536", "-sFILESYSTEM=0",
        `-sEXPORTED_FUNCTIONS=${exported.map((f) => `_${f}`).join(",")}`,
        "-o", out,
    ];
    // Debian's emscripten runs its JavaScript optimiser with Node, which finds
    // the packages it needs (acorn) in /usr/share/nodejs.
    // Its system libraries come prebuilt in its cache (/usr/share/emscripten/cache).
    const env = { ...process.env };
    env.NODE_PATH = [process.env.NODE_PATH, "/usr/share/nodejs"].filter(Boolean).join(path.delimiter);
    try {
        execFileSync(emcc, args, { env, stdio: "inherit" });
    } catch (e) {
        fail(e.code === "ENOENT" ? `${emcc} not found: install Debian's emscripten` : `${emcc} failed`);
    }
    const wasm = fs.readFileSync(out);
    // The imports lehmer_rng.js provides: an empty environment (the fill's
    // RNG_FILL finds no setting), abort, and the notice of a memory growth.
    const provided = [
        "wasi_snapshot_preview1.environ_sizes_get", "wasi_snapshot_preview1.environ_get",
        "wasi_snapshot_preview1.proc_exit", "env.emscripten_notify_memory_growth",
    ];
    const imports = WebAssembly.Module.imports(new WebAssembly.Module(wasm))
        .map((i) => `${i.module}.${i.name}`)
        .filter((name) => !provided.includes(name));
    if (imports.length !== 0) fail(`the module imports ${imports.join(", ")}, which lehmer_rng.js lacks`);
    const variates = oneStateVariates();
    const missing = variates.flatMap((v) => [`rng_${v.name}_r`, `rng_fill_${v.name}_r`]).filter((f) => !exported.includes(f));
    if (missing.length !== 0) fail(`abi/lehmer_rng.map lists no ${missing.join(", ")}`);
    fs.writeFileSync(
        wasmModule,
        "// Generated by build.mjs from the lehmer_rng sources: the WebAssembly module, base64.\n" +
            `export const version = "${values.PROJECT_VERSION}";\n` +
            `export const variates = ${JSON.stringify(variates.map((v) => v.name))};\n` +
            `export const wasmBase64 =\n    "${wasm.toString("base64")}";\n`,
    );
    fs.writeFileSync(wasmTypes, declarations(variates));
    fs.mkdirSync(path.dirname(answers), { recursive: true });
    fs.copyFileSync(path.join(root, "tests/vectors/known_answers.txt"), answers);
    fs.copyFileSync(path.join(root, "LICENSE"), path.join(here, "LICENSE"));
    process.stdout.write(`build.mjs: wrote ${path.relative(process.cwd(), wasmModule)} (${wasm.length} bytes of WebAssembly)\n`);
} finally {
    fs.rmSync(work, { recursive: true, force: true });
}
