// Reader of known_answers.txt, the project's table of known answers, which
// the package's build copies beside this file (tests/vectors/README.md of the
// lehmer_rng sources describes the format).
import fs from "node:fs";

const text = fs.readFileSync(new URL("./known_answers.txt", import.meta.url), "utf8");
const table = new Map();
for (const line of text.split("\n")) {
    if (line === "" || line.startsWith("#")) continue;
    const [key, ...fields] = line.split(" ");
    if (!table.has(key)) table.set(key, []);
    table.get(key).push(fields);
}

/** The records of a key, each its fields as strings; fails for a key the table lacks. */
export function records(key) {
    const found = table.get(key);
    if (found === undefined) throw new Error(`known_answers.txt has no records '${key}'`);
    return found;
}

/** The bit pattern of a double as 16 upper-case hexadecimal digits, as the table writes it. */
export function bitsOf(x) {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, x);
    return view.getBigUint64(0).toString(16).toUpperCase().padStart(16, "0");
}

/** The double of a bit pattern of the table. */
export function doubleOf(hex) {
    const view = new DataView(new ArrayBuffer(8));
    view.setBigUint64(0, BigInt(`0x${hex}`));
    return view.getFloat64(0);
}
