#!/usr/bin/python3
"""Writes the variates section of tests/vectors/known_answers.txt from the
implementation of docs/variates.md in page_model.py (not from the library); the
rest of the file comes from tests/vectors/write_known_answers.cpp, and the
section follows it:

  (write_known_answers; write_known_answers.py) > tests/vectors/known_answers.txt

Each record gives a generator (multiplier and state, as rng_restore sets
them), eight calls of one variate from it (a shuffle: one, of the elements
0..7) and the state after them. Doubles are bit patterns, 16 upper-case
hexadecimal digits, as in the rest of the file.
"""
import math
import struct

import page_model

MULTIPLIERS = [663608941, 65539]  # classes 5 and 3
STARTS = [1, 2025, 0xFFFFFFFF, 0, 0x80000000, 6]  # odd, unseeded, fixed point, even
BOUNDS = [0, 1, 6, 1000, 2**20 + 1, 2**29 + 1, 2**30, 2**30 + 1, 2**32 - 1]
MAX = float.fromhex("0x1.fffffffffffffp+1023")
# A negative NaN with a payload and a signalling one give the one NaN too.
NAN_IN = struct.unpack("<d", struct.pack("<Q", 0xFFF8000000000123))[0]
SIGNALLING = struct.unpack("<d", struct.pack("<Q", 0x7FF0000000000001))[0]
RANGES = [(0.0, 1.0), (-1.0, 1.0), (2.5, 2.5), (3.0, 1.0), (-MAX, MAX), (0.0, 5e-324), (math.inf, 1.0),
          (NAN_IN, 1.0), (0.0, SIGNALLING)]


def hex16(x):
    return "%016X" % struct.unpack("<Q", struct.pack("<d", x))[0]


def line(*fields):
    return " ".join(str(f) for f in fields)


def lines():
    yield ""
    yield "# ---- variates (written by tests/variates/write_known_answers.py from docs/variates.md)"
    yield "# variate_below <multiplier> <state> <bound> <state after> <eight results>"
    for a in MULTIPLIERS:
        for start in STARTS:
            for bound in BOUNDS:
                g = page_model.Generator(a, start)
                v = [g.below(bound) for _ in range(8)]
                yield line("variate_below", a, start, bound, g.state, *v)
    yield "# variate_uniform <multiplier> <state> <a bits> <b bits> <state after> <eight results' bits>"
    for a in MULTIPLIERS:
        for start in STARTS:
            for lo, hi in RANGES:
                g = page_model.Generator(a, start)
                v = [hex16(g.uniform(lo, hi)) for _ in range(8)]
                yield line("variate_uniform", a, start, hex16(lo), hex16(hi), g.state, *v)
    for name in ("exponential", "normal"):
        yield f"# variate_{name} <multiplier> <state> <state after> <eight results' bits>"
        for a in MULTIPLIERS:
            for start in STARTS:
                g = page_model.Generator(a, start)
                v = [hex16(getattr(g, name)()) for _ in range(8)]
                yield line(f"variate_{name}", a, start, g.state, *v)
    yield "# variate_shuffle <multiplier> <state> <count> <state after> <the order of 0..count-1>"
    for a in MULTIPLIERS:
        for start in STARTS:
            g = page_model.Generator(a, start)
            v = g.shuffle(list(range(8)))
            yield line("variate_shuffle", a, start, 8, g.state, *v)


if __name__ == "__main__":
    for text in lines():
        print(text)
