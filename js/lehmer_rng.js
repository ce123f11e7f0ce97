// lehmer-rng: the Lehmer generator lehmer_rng (state <- state * multiplier mod
// 2^32, draw = state * SCALE) in JavaScript, over a WebAssembly build of the
// library's own C and C++ sources: every draw, state, skip, variate and fill
// is the library's, bit for bit, in Node and in browsers alike.
import { version as libraryVersion, variates, wasmBase64 } from "./lehmer_rng_wasm.js";

function decodeBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
}

// The module has no environment (so the fill path is the automatic choice:
// portable, the only one WebAssembly has) and no file system.
let wasm;
const imports = {
    wasi_snapshot_preview1: {
        environ_sizes_get(countPtr, sizePtr) {
            const view = new DataView(wasm.memory.buffer);
            view.setUint32(countPtr, 0, true);
            view.setUint32(sizePtr, 0, true);
            return 0;
        },
        environ_get() {
            return 0;
        },
        proc_exit(code) {
            throw new Error(`lehmer-rng: the WebAssembly module stopped (status ${code})`);
        },
    },
    env: { emscripten_notify_memory_growth() {} },
};
// Compiled asynchronously: browsers may refuse to compile a module of this
// size synchronously on their main thread.
wasm = (await WebAssembly.instantiate(decodeBase64(wasmBase64), imports)).instance.exports;
wasm._initialize();

const scratch = wasm.rngjs_scratch();
const scratchBytes = wasm.rngjs_scratch_bytes();

// Views of the memory, made again after it has grown (which detaches them).
let buffer = null;
let f64 = null;
let u32 = null;
let u8 = null;
function views() {
    if (buffer !== wasm.memory.buffer) {
        buffer = wasm.memory.buffer;
        f64 = new Float64Array(buffer);
        u32 = new Uint32Array(buffer);
        u8 = new Uint8Array(buffer);
    }
}

/** The multiplier in force unless another is given: 663608941. */
export const DEFAULT_MULTIPLIER = 663608941;
/** The factor from state to draw: (2^52 + 2522) * 2^-84, bit pattern 0x3DF00000000009DA. */
export const SCALE = new Float64Array(new BigUint64Array([0x3df00000000009dan]).buffer)[0];
/** The length of the cycle of an odd seed: 2^30. */
export const PERIOD = 2 ** 30;
/** The version of the library compiled into the module, "major.minor.patch". */
export const VERSION = libraryVersion;

const periodBig = BigInt(PERIOD);

function typeName(value) {
    if (value === null) return "null";
    if (value === undefined) return "undefined";
    if (Array.isArray(value)) return "an Array";
    if (typeof value === "object") return value.constructor?.name ?? "an object";
    return `a ${typeof value}`;
}

// An integer in [min, max] given as a Number or a BigInt, as a Number.
function integer(name, value, max, min = 0) {
    if (typeof value === "bigint") {
        if (value < BigInt(min) || value > BigInt(max)) {
            throw new RangeError(`${name}: ${value} is out of range (${min}..${max})`);
        }
        return Number(value);
    }
    if (typeof value !== "number") {
        throw new TypeError(`${name} must be an integer (a Number or a BigInt), not ${typeName(value)}`);
    }
    if (!Number.isInteger(value)) {
        throw new RangeError(`${name}: ${value} is not an integer`);
    }
    if (value < min || value > max) {
        throw new RangeError(`${name}: ${value} is out of range (${min}..${max})`);
    }
    return value;
}

const u32Max = 0xffffffff;

// A count of values to make: an integer in [0, 2^32 - 1].
function count(name, value) {
    return integer(name, value, u32Max);
}

function numeric(name, value) {
    if (typeof value !== "number") {
        throw new TypeError(`${name} must be a Number, not ${typeName(value)}`);
    }
    return value;
}

function typedArray(name, value, Type) {
    if (!(value instanceof Type)) {
        throw new TypeError(`${name} must be a ${Type.name}, not ${typeName(value)}`);
    }
    return value;
}

// Frees a generator's memory once its Generator is garbage collected.
const registry = new FinalizationRegistry((pointer) => wasm.rngjs_free(pointer));

// A Generator's handle and its fill in pieces, for the methods made below the
// class; each throws a TypeError for anything but a Generator.
let handleOf;
let fillOf;

/**
 * One generator: a multiplier, a stored seed and a state, with the rules of
 * the C library's rng_generator. The WebAssembly memory it holds is freed when
 * it is garbage collected.
 */
export class Generator {
    #g;

    static {
        handleOf = (generator) => generator.#g;
        fillOf = (generator, out, size, write) => generator.#fill(out, size, write);
    }

    /**
     * Unseeded (seed 0, state 0, every draw 0.0) without a seed; an even seed
     * s becomes s + 1. A multiplier that is not 3 or 5 mod 8 becomes
     * a - a % 8 + 5. Both are integers in [0, 2^32), Numbers or BigInts.
     */
    constructor(seed = undefined, multiplier = DEFAULT_MULTIPLIER) {
        const s = seed === undefined ? undefined : integer("seed", seed, u32Max);
        const a = integer("multiplier", multiplier, u32Max);
        const g = wasm.rngjs_new();
        if (g === 0) throw new RangeError("lehmer-rng: out of WebAssembly memory");
        this.#g = g;
        registry.register(this, g);
        wasm.rng_set_multiplier_r(g, a);
        if (s !== undefined) wasm.rng_seed_r(g, s);
    }

    /** The state after one step, times SCALE: in (0, 1) once seeded. */
    next() {
        return wasm.rng_next_r(this.#g);
    }

    /** The next n draws as a new Float64Array, what fill writes. */
    random(n) {
        return this.fill(new Float64Array(count("n", n)));
    }

    /** Fills out (a Float64Array) with the next draws, as rng_fill_r; returns out. */
    fill(out) {
        typedArray("out", out, Float64Array);
        return this.#fill(out, 8, (p, k) => wasm.rng_fill_r(this.#g, p, k));
    }

    /** The states of the next n draws as a new Uint32Array (draw = state * SCALE). */
    states(n) {
        const out = new Uint32Array(count("n", n));
        return this.#fill(out, 4, (p, k) => wasm.rng_fill_states_r(this.#g, p, k));
    }

    // Fills out in pieces through the scratch buffer; each piece continues
    // where the last one left the state, so the values are those of one fill.
    #fill(out, size, write) {
        const per = scratchBytes / size;
        for (let done = 0; done < out.length; done += per) {
            const k = Math.min(per, out.length - done);
            write(scratch, k);
            views();
            const from = scratch / size;
            out.set((size === 8 ? f64 : u32).subarray(from, from + k), done);
        }
        return out;
    }

    /**
     * Moves the state as n draws would; negative n goes back. n is any integer
     * (a Number or a BigInt), taken modulo the period 2^30.
     */
    skip(n) {
        let r;
        if (typeof n === "bigint") {
            r = Number(((n % periodBig) + periodBig) % periodBig);
        } else if (typeof n === "number") {
            if (!Number.isInteger(n)) throw new RangeError(`n: ${n} is not an integer`);
            r = Number.isSafeInteger(n)
                ? ((n % PERIOD) + PERIOD) % PERIOD
                : Number(((BigInt(n) % periodBig) + periodBig) % periodBig);
        } else {
            throw new TypeError(`n must be an integer (a Number or a BigInt), not ${typeName(n)}`);
        }
        wasm.rngjs_skip(this.#g, r);
    }

    /** Seeds again with the stored seed (an unseeded generator with 1). */
    restart() {
        wasm.rng_restart_r(this.#g);
    }

    /** Seeds with s (an even s becomes s + 1); the multiplier is kept. */
    seed(s) {
        wasm.rng_seed_r(this.#g, integer("s", s, u32Max));
    }

    /** Makes a the multiplier, through the class rule; state and seed are kept. */
    setMultiplier(a) {
        wasm.rng_set_multiplier_r(this.#g, integer("a", a, u32Max));
    }

    /** The current state. */
    get state() {
        return wasm.rng_get_state_r(this.#g) >>> 0;
    }

    /** The stored seed: odd once seeded, 0 before. */
    get seedValue() {
        return wasm.rng_get_seed_r(this.#g) >>> 0;
    }

    /** The multiplier in force (3 or 5 mod 8). */
    get multiplier() {
        return wasm.rng_get_multiplier_r(this.#g) >>> 0;
    }

    /** The checkpoint [multiplier, seed, state], as rng_save_r writes it. */
    save() {
        return [this.multiplier, this.seedValue, this.state];
    }

    /**
     * Restores a checkpoint [multiplier, seed, state] (any array-like of three
     * integers). Refuses, with a RangeError and nothing changed, words that no
     * generator can hold: a multiplier not 3 or 5 mod 8, or a seed and state
     * that are not both odd nor both 0.
     */
    restore(words) {
        if (words === null || typeof words !== "object" || typeof words.length !== "number") {
            throw new TypeError(`words must be an array of three integers, not ${typeName(words)}`);
        }
        if (words.length !== 3) {
            throw new RangeError(`words: ${words.length} words, expected 3 (multiplier, seed, state)`);
        }
        const m = integer("words[0]", words[0], u32Max);
        const s = integer("words[1]", words[1], u32Max);
        const x = integer("words[2]", words[2], u32Max);
        if (wasm.rngjs_restore(this.#g, m, s, x) !== 0) {
            throw new RangeError(`words: [${m}, ${s}, ${x}] is not a state of the generator`);
        }
    }

    /** An integer in [0, bound), without bias for bound up to 2^30 (rng_below_r). */
    below(bound) {
        return wasm.rng_below_r(this.#g, integer("bound", bound, u32Max)) >>> 0;
    }

    /** a + (b - a) * U, in [a, b) (rng_uniform_r). */
    uniform(a, b) {
        return wasm.rng_uniform_r(this.#g, numeric("a", a), numeric("b", b));
    }

    /** Fills out (a Uint32Array) with below(bound) values; returns out. */
    fillBelow(out, bound) {
        typedArray("out", out, Uint32Array);
        const n = integer("bound", bound, u32Max);
        return this.#fill(out, 4, (p, k) => wasm.rng_fill_below_r(this.#g, p, k, n));
    }

    /** Fills out (a Float64Array) with uniform(a, b) values; returns out. */
    fillUniform(out, a, b) {
        typedArray("out", out, Float64Array);
        numeric("a", a);
        numeric("b", b);
        return this.#fill(out, 8, (p, k) => wasm.rng_fill_uniform_r(this.#g, p, k, a, b));
    }

    /**
     * Puts the elements of array (an Array or a typed array) in a random
     * order, in place, the order rng_shuffle_r gives; returns array.
     */
    shuffle(array) {
        if (!Array.isArray(array) && !(ArrayBuffer.isView(array) && !(array instanceof DataView))) {
            throw new TypeError(`array must be an Array or a typed array, not ${typeName(array)}`);
        }
        const n = array.length;
        if (n > u32Max) throw new RangeError(`array: ${n} elements, at most ${u32Max}`);
        if (n <= 1) return array;
        // The library shuffles the indices 0..n-1; the elements follow them.
        const p = wasm.malloc(n * 4);
        if (p === 0) throw new RangeError("lehmer-rng: out of WebAssembly memory");
        try {
            views();
            const index = u32.subarray(p / 4, p / 4 + n);
            for (let i = 0; i < n; ++i) index[i] = i;
            wasm.rng_shuffle_r(this.#g, p, n, 4);
            views();
            const order = u32.slice(p / 4, p / 4 + n);
            const old = array.slice();
            for (let i = 0; i < n; ++i) array[i] = old[order[i]];
        } finally {
            wasm.free(p);
        }
        return array;
    }
}

// Each variate of one state of the C header (exponential, normal, ...) is a
// method name() and a fill fillName(out), over rng_name_r and rng_fill_name_r;
// lehmer_rng_wasm.d.ts declares them with their contracts.
for (const name of variates) {
    const single = wasm[`rng_${name}_r`];
    const fill = wasm[`rng_fill_${name}_r`];
    const methods = {
        [name]() {
            return single(handleOf(this));
        },
        [`fill${name[0].toUpperCase()}${name.slice(1)}`](out) {
            const g = handleOf(this);
            typedArray("out", out, Float64Array);
            return fillOf(this, out, 8, (p, k) => fill(g, p, k));
        },
    };
    for (const [key, value] of Object.entries(methods)) {
        Object.defineProperty(Generator.prototype, key, { value, writable: true, configurable: true });
    }
}

/**
 * The size in bytes of the WebAssembly memory that holds every generator: it
 * grows with the generators alive (and with the largest shuffle, whose
 * indices it holds for the call), not with those made and collected.
 */
export function memoryBytes() {
    return wasm.memory.buffer.byteLength;
}

/**
 * The spectral test of a multiplier modulo 2^bits (bits 8..32), the text
 * rng-spectral --multiplier A --modulus-bits K prints, from the same code.
 */
export function spectral(multiplier, bits = 32) {
    const a = integer("multiplier", multiplier, u32Max);
    const k = integer("bits", bits, 32, 8);
    const p = wasm.rngjs_spectral(a, k);
    views();
    let end = p;
    while (u8[end] !== 0) ++end;
    return new TextDecoder().decode(u8.subarray(p, end));
}
