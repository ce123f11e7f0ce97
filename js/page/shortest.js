// The shortest decimal that reads back to the same double, written as C++'s
// std::to_chars(first, last, value) writes it, and so as rng-stream prints
// draws: the fixed or the scientific form of the shortest digits, whichever
// is shorter, the fixed one on a tie; an exponent has at least two digits.
// For finite numbers.
export function shortest(x) {
    if (x === 0) return Object.is(x, -0) ? "-0" : "0";
    const sign = x < 0 ? "-" : "";
    // toExponential() without an argument gives the shortest digits.
    const [mantissa, exponentText] = Math.abs(x).toExponential().split("e");
    const digits = mantissa.replace(".", "");
    const exponent = Number(exponentText);

    let fixed;
    if (exponent < 0) {
        fixed = `0.${"0".repeat(-exponent - 1)}${digits}`;
    } else if (digits.length <= exponent + 1) {
        fixed = digits + "0".repeat(exponent + 1 - digits.length);
    } else {
        fixed = `${digits.slice(0, exponent + 1)}.${digits.slice(exponent + 1)}`;
    }
    const magnitude = String(Math.abs(exponent)).padStart(2, "0");
    const scientific = `${mantissa}e${exponent < 0 ? "-" : "+"}${magnitude}`;
    return sign + (scientific.length < fixed.length ? scientific : fixed);
}
