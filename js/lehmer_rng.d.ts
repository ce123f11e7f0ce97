// Type declarations of lehmer-rng (lehmer_rng.js).

import type { OneStateVariates } from "./lehmer_rng_wasm.js";

/** An integer argument: a Number holding an integer, or a BigInt. */
export type Integer = number | bigint;

/** The multiplier in force unless another is given: 663608941. */
export const DEFAULT_MULTIPLIER: number;
/** The factor from state to draw: (2^52 + 2522) * 2^-84, bit pattern 0x3DF00000000009DA. */
export const SCALE: number;
/** The length of the cycle of an odd seed: 2^30. */
export const PERIOD: number;
/** The version of the library compiled into the module, "major.minor.patch". */
export const VERSION: string;

/**
 * The variates of one state of the C library (exponential, normal, ...): for
 * each, name() and fillName(out), declared in lehmer_rng_wasm.d.ts.
 */
export interface Generator extends OneStateVariates {}

/**
 * One generator, state <- state * multiplier (mod 2^32), draw = state * SCALE,
 * with the rules of the C library's rng_generator. Its WebAssembly memory is
 * freed when it is garbage collected. Bad arguments throw a TypeError (wrong
 * type) or a RangeError (wrong value) naming the argument, before any step.
 */
export class Generator {
    /**
     * Unseeded (seed 0, state 0, every draw 0.0) without a seed; an even seed
     * s becomes s + 1. A multiplier not 3 or 5 mod 8 becomes a - a % 8 + 5.
     * Both in [0, 2^32).
     */
    constructor(seed?: Integer, multiplier?: Integer);

    /** One step; the new state times SCALE, in (0, 1) once seeded. */
    next(): number;
    /** The next n draws (0 <= n < 2^32), what fill writes. */
    random(n: Integer): Float64Array;
    /** Fills out with the next draws, bit for bit those of next(); returns out. */
    fill(out: Float64Array): Float64Array;
    /** The states of the next n draws (draw = state * SCALE). */
    states(n: Integer): Uint32Array;
    /** Moves as n draws would; negative goes back; any integer, modulo 2^30. */
    skip(n: Integer): void;
    /** Seeds again with the stored seed (an unseeded generator with 1). */
    restart(): void;
    /** Seeds with s in [0, 2^32), made odd; the multiplier is kept. */
    seed(s: Integer): void;
    /** Makes a the multiplier through the class rule; seed and state are kept. */
    setMultiplier(a: Integer): void;

    /** The current state. */
    readonly state: number;
    /** The stored seed: odd once seeded, 0 before. */
    readonly seedValue: number;
    /** The multiplier in force, 3 or 5 mod 8. */
    readonly multiplier: number;

    /** The checkpoint [multiplier, seed, state]. */
    save(): [number, number, number];
    /**
     * Restores a checkpoint of save(). A RangeError, with nothing changed, for
     * words no generator holds: a multiplier not 3 or 5 mod 8, or a seed and
     * state not both odd nor both 0.
     */
    restore(words: ArrayLike<Integer>): void;

    /** An integer in [0, bound), without bias for bound up to 2^30; bound 0 gives 0. */
    below(bound: Integer): number;
    /** a + (b - a) * U: in [a, b) for finite a < b; in (b, a] for a > b; NaN for a NaN or infinite bound. */
    uniform(a: number, b: number): number;
    /** Fills out with what below(bound) returns one by one; returns out. */
    fillBelow(out: Uint32Array, bound: Integer): Uint32Array;
    /** Fills out with what uniform(a, b) returns one by one; returns out. */
    fillUniform(out: Float64Array, a: number, b: number): Float64Array;
    /** Puts the elements in the order the C library's rng_shuffle_r gives, in place; returns array. */
    shuffle<T extends unknown[] | Int8Array | Uint8Array | Uint8ClampedArray | Int16Array | Uint16Array |
        Int32Array | Uint32Array | Float32Array | Float64Array | BigInt64Array | BigUint64Array>(array: T): T;
}

/**
 * The spectral test of a multiplier modulo 2^bits (8 <= bits <= 32): the text
 * `rng-spectral --multiplier A --modulus-bits K` prints, lines ending in "\n".
 */
export function spectral(multiplier: Integer, bits?: Integer): string;

/** The size in bytes of the WebAssembly memory: it grows with the live generators and the largest shuffle, never with collected ones. */
export function memoryBytes(): number;
