import { spectral } from "lehmer-rng";

// rng-spectral's report, from the same code: RANDU's triples lie on 15 planes.
const report = spectral(65539);
console.log(report.split("\n")[0]);      // multiplier 65539 = 3 (mod 8), modulus 2^32, lattice modulus M = 2^31
console.log(report.trimEnd().split("\n").at(-1)); // min S_t = 0.0075 (t = 3)
