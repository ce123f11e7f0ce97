// The package against the known answers in Node: the draws, states, fills,
// skips, checkpoints and variates (checks.js, which test/browser.html runs in
// a browser too).
import assert from "node:assert/strict";
import { test } from "node:test";

import { checks } from "./checks.js";
import { records } from "./known_answers.js";

for (const [name, check] of Object.entries(checks)) {
    test(name, () => check(records, assert));
}
