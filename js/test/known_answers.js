// The known answers in Node: known_answers.txt, which the package's build
// copies beside this file.
import fs from "node:fs";

import { parseTable } from "./table.js";

export { bitsOf, doubleOf } from "./table.js";

/** The records of a key, each its fields as strings; throws for a key the table lacks. */
export const records = parseTable(fs.readFileSync(new URL("./known_answers.txt", import.meta.url), "utf8"));
