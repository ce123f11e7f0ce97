// Runs checks.js in a browser against known_answers.txt (beside this file)
// and writes "pass: N checks" or the failures into the element #result.
import { checks } from "./checks.js";
import { parseTable } from "./table.js";

class AssertionError extends Error {}

// Values compared as JSON, typed arrays as arrays; the checks compare
// doubles by their bit patterns where a sign or a NaN matters.
const text = (x) => JSON.stringify(x, (_, v) => (ArrayBuffer.isView(v) ? Array.from(v) : v));
const assert = {
    equal(actual, expected, message) {
        if (!Object.is(actual, expected)) throw new AssertionError(`${message ?? ""} ${actual} !== ${expected}`);
    },
    deepEqual(actual, expected, message) {
        if (text(actual) !== text(expected)) {
            throw new AssertionError(`${message ?? ""} ${text(actual)} !== ${text(expected)}`);
        }
    },
    ok(value, message) {
        if (!value) throw new AssertionError(message ?? "not ok");
    },
    throws(call, expected, message) {
        try {
            call();
        } catch (e) {
            const fits = expected instanceof RegExp ? expected.test(e.message) : e instanceof expected;
            if (!fits) throw new AssertionError(`${message ?? ""} threw ${e}`);
            return;
        }
        throw new AssertionError(`${message ?? ""} did not throw`);
    },
};

const result = document.getElementById("result");
try {
    const response = await fetch(new URL("./known_answers.txt", import.meta.url));
    const records = parseTable(await response.text());
    const failures = [];
    for (const [name, check] of Object.entries(checks)) {
        try {
            check(records, assert);
        } catch (e) {
            failures.push(`fail: ${name}: ${e.message}`);
        }
    }
    const count = Object.keys(checks).length;
    result.textContent = failures.length === 0 ? `pass: ${count} checks` : failures.join("\n");
} catch (e) {
    result.textContent = `fail: ${e}`;
}
