import { Generator } from "lehmer-rng";

const g = new Generator(2024);           // seeded; stored as 2025
g.skip(5_000_000);                       // draws 5,000,001 to 6,000,000 ...
const block = g.random(1_000_000);       // ... in one call, a Float64Array
const checkpoint = g.save();             // [multiplier, seed, state]
g.skip(-1_000_000n);                     // back: any Number or BigInt, modulo 2**30
console.log(g.random(1_000_000).every((x, i) => x === block[i])); // true
g.restore(checkpoint);

const first = new Generator(1);
console.log(first.next(), first.state);  // 0.1545084968675793 663608941
console.log(new Generator(1).states(3).join(" ")); // 663608941 4216535657 1508633781
