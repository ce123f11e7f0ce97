// The table of known answers (tests/vectors/README.md of the lehmer_rng
// sources), read from its text; for Node and browsers alike.

/** records(key) of the text of known_answers.txt: each record's fields as strings. */
export function parseTable(text) {
    const table = new Map();
    for (const line of text.split("\n")) {
        if (line === "" || line.startsWith("#")) continue;
        const [key, ...fields] = line.split(" ");
        if (!table.has(key)) table.set(key, []);
        table.get(key).push(fields);
    }
    return (key) => {
        const found = table.get(key);
        if (found === undefined) throw new Error(`known_answers.txt has no records '${key}'`);
        return found;
    };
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
