// Every member of lehmer-rng's declarations in use, and wrong uses that the
// declarations must reject.
import { DEFAULT_MULTIPLIER, Generator, memoryBytes, PERIOD, SCALE, spectral, VERSION } from "lehmer-rng";

const g: Generator = new Generator(1, DEFAULT_MULTIPLIER);
const unseeded = new Generator();
const big = new Generator(2n ** 31n, 65539n);
const draw: number = g.next();
const block: Float64Array = g.random(10);
const filled: Float64Array = g.fill(new Float64Array(4));
const states: Uint32Array = g.states(3n);
g.skip(-5n);
g.skip(PERIOD);
g.restart();
g.seed(7);
g.setMultiplier(69069);
const words: [number, number, number] = g.save();
g.restore(words);
g.restore(new Uint32Array(words));
const position: number = g.state + g.seedValue + g.multiplier;
const roll: number = g.below(6);
const u: number = g.uniform(-1, 1) + g.exponential() + g.normal();
const dice: Uint32Array = g.fillBelow(new Uint32Array(5), 6);
const more: Float64Array = g.fillNormal(g.fillExponential(g.fillUniform(new Float64Array(5), 0, 1)));
const names: string[] = g.shuffle(["a", "b", "c"]);
const bytes: Uint8Array = g.shuffle(new Uint8Array(4));
const text: string = spectral(65539) + spectral(65539n, 16) + VERSION;
const size: number = memoryBytes() + SCALE;

// @ts-expect-error: the state is read-only
g.state = 5;
// @ts-expect-error: a fill takes a Float64Array
g.fill([0, 0]);
// @ts-expect-error: below takes an integer
g.below("6");
// @ts-expect-error: fillBelow writes a Uint32Array
g.fillBelow(new Float64Array(2), 6);

console.log(unseeded, big, draw, block, filled, states, position, roll, u, dice, more, names, bytes, text, size);
