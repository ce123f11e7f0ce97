// The page: reads seed, multiplier and K from the form or the URL
// (?seed=S&multiplier=A&bits=K), and shows the first draws, the spectral
// test and the picture of successive pairs.
import { Generator, spectral } from "../lehmer_rng.js";
import { pairs } from "./lattice.js";
import { shortest } from "./shortest.js";

const $ = (id) => document.getElementById(id);
const fields = { seed: $("seed"), multiplier: $("multiplier"), bits: $("bits") };

// A decimal integer in [min, max], or an Error naming the field.
function parseField(name, text, min, max) {
    const trimmed = text.trim();
    if (!/^[0-9]+$/.test(trimmed)) throw new Error(`${name}: '${text}' is not a whole number`);
    const value = Number(trimmed);
    if (value < min || value > max) throw new Error(`${name}: ${trimmed} is out of range (${min}..${max})`);
    return value;
}

function readFields() {
    return {
        seed: parseField("seed", fields.seed.value, 0, 2 ** 32 - 1),
        multiplier: parseField("multiplier", fields.multiplier.value, 0, 2 ** 32 - 1),
        bits: parseField("K", fields.bits.value, 8, 32),
    };
}

const power = (k) => (k === 0 ? "1" : `2^-${k}`);

function draw(p) {
    const canvas = $("pairs");
    const ctx = canvas.getContext("2d");
    const margin = 44;
    const size = canvas.width - 2 * margin;
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    ctx.fillStyle = "#fff";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    if (p === null) return;

    const toX = (x) => margin + (x / p.side) * size;
    const toY = (y) => margin + size - (y / p.side) * size;

    // The lines h1 x + h2 y = const that hold the pairs, faint, under them.
    ctx.save();
    ctx.beginPath();
    ctx.rect(margin, margin, size, size);
    ctx.clip();
    ctx.strokeStyle = "#9ec5e8";
    ctx.lineWidth = 1;
    const [h1, h2] = p.h;
    const modulus = 2 ** p.bits;
    if (p.xs.length > 0 && p.lines <= 400) {
        const base = (h1 * p.xs[0] + h2 * p.ys[0]) % modulus;
        const seen = new Set();
        for (let i = 0; i < p.xs.length; ++i) {
            const n = Math.floor((h1 * p.xs[i] + h2 * p.ys[i]) / modulus);
            if (seen.has(n)) continue;
            seen.add(n);
            const c = n * modulus + ((base + modulus) % modulus);
            ctx.beginPath();
            if (h2 !== 0) {
                ctx.moveTo(toX(0), toY(c / h2));
                ctx.lineTo(toX(p.side), toY((c - h1 * p.side) / h2));
            } else {
                ctx.moveTo(toX(c / h1), toY(0));
                ctx.lineTo(toX(c / h1), toY(p.side));
            }
            ctx.stroke();
        }
    }
    ctx.fillStyle = "#0b3c7a";
    const dot = p.xs.length > 8000 ? 1.5 : 3;
    for (let i = 0; i < p.xs.length; ++i) {
        ctx.fillRect(toX(p.xs[i]) - dot / 2, toY(p.ys[i]) - dot / 2, dot, dot);
    }
    ctx.restore();

    ctx.strokeStyle = "#333";
    ctx.strokeRect(margin, margin, size, size);
    ctx.fillStyle = "#333";
    ctx.font = "13px sans-serif";
    const zoom = Math.log2(modulus / p.side);
    ctx.textAlign = "center";
    ctx.fillText("0", margin, margin + size + 16);
    ctx.fillText(power(zoom), margin + size, margin + size + 16);
    ctx.fillText("x_n / 2^K", margin + size / 2, margin + size + 30);
    ctx.textAlign = "right";
    ctx.fillText(power(zoom), margin - 6, margin + 5);
    ctx.save();
    ctx.translate(margin - 14, margin + size / 2);
    ctx.rotate(-Math.PI / 2);
    ctx.textAlign = "center";
    ctx.fillText("x_n+1 / 2^K", 0, 0);
    ctx.restore();
}

// h1 x + h2 y, written as one would: "33 x - 5 y", "5 x + y", "x - 65539 y".
function line(h1, h2) {
    const term = (c, v) => (Math.abs(c) === 1 ? v : `${Math.abs(c)} ${v}`);
    const first = h1 === 0 ? "" : `${h1 < 0 ? "-" : ""}${term(h1, "x")}`;
    if (h2 === 0) return first;
    const second = term(h2, "y");
    if (first === "") return `${h2 < 0 ? "-" : ""}${second}`;
    return `${first} ${h2 < 0 ? "-" : "+"} ${second}`;
}

function describe(p) {
    const [h1, h2] = p.h;
    let where;
    if (p.sample) {
        where = `The first ${p.xs.length} of the ${p.cycle} pairs of the cycle of seed ${p.x0}`;
    } else if (p.side === 2 ** p.bits) {
        where = `All ${p.cycle} pairs of the cycle of seed ${p.x0}`;
    } else {
        const window = power(Math.log2(2 ** p.bits / p.side));
        where = `The ${p.xs.length} of the cycle's ${p.cycle} pairs that fall in [0, ${window})^2`;
    }
    return (
        `${where}, multiplier ${p.a} modulo 2^${p.bits}, lie on ${p.lines} parallel lines ` +
        `${line(h1, h2)} = const (h = (${h1}, ${h2}), |h|^2 = nu_2^2 = ${h1 * h1 + h2 * h2}), ` +
        `1/nu_2 = ${(1 / Math.hypot(h1, h2)).toPrecision(4)} apart in the unit square.`
    );
}

function show() {
    let values;
    try {
        values = readFields();
    } catch (e) {
        $("error").textContent = e.message;
        $("draws").textContent = "";
        $("spectral").textContent = "";
        $("pairs-note").textContent = "";
        draw(null);
        return;
    }
    $("error").textContent = "";
    const { seed, multiplier, bits } = values;
    const g = new Generator(seed, multiplier);
    $("draws").textContent = Array.from(g.random(10), (x) => `${shortest(x)}\n`).join("");
    $("spectral").textContent = spectral(multiplier, bits);
    const p = pairs(seed, multiplier, bits);
    draw(p);
    $("pairs-note").textContent = describe(p);
}

const query = new URLSearchParams(location.search);
for (const [name, field] of Object.entries(fields)) {
    if (query.has(name)) field.value = query.get(name);
}
$("form").addEventListener("submit", (event) => {
    event.preventDefault();
    const url = new URL(location.href);
    for (const [name, field] of Object.entries(fields)) url.searchParams.set(name, field.value.trim());
    history.replaceState(null, "", url);
    show();
});
show();
