import { Generator } from "lehmer-rng";

const g = new Generator(1);
const die = g.below(6) + 1;              // a die without bias
console.log(die);                        // 1
const z = g.fillNormal(new Float64Array(100_000)); // standard normal, one step each
const mean = z.reduce((s, x) => s + x, 0) / z.length;
console.log(Math.abs(mean) < 0.01);      // true

// The same values, one call at a time, from the same start.
const one = new Generator(7);
const many = new Generator(7).fillExponential(new Float64Array(3));
console.log([0, 1, 2].every((i) => one.exponential() === many[i])); // true

const cards = ["A", "K", "Q", "J", "10"];
new Generator(1).shuffle(cards);         // in place, the order of rng_shuffle_r
console.log(cards.join(" "));            // 10 Q K J A
