#!/usr/bin/python3
"""Writes the variates section of tests/vectors/known_answers.txt from the
implementation of docs/variates.md in page_model.py (not from the library); the
rest of the file comes from tests/vectors/write_known_answers.cpp, and the
section follows it:

  (write_known_answers; write_known_answers.py) > tests/vectors/known_answers.txt

Each variate is declared by a record `variate <name> <result> <argument
types>`, from the table page_model.VARIATES, and its records follow: a
generator (multiplier and state, as rng_restore sets them), the arguments,
the state after eight calls of the variate (a shuffle: one, of the elements
0..count-1) and their results. Doubles are bit patterns, 16 upper-case
hexadecimal digits, as in the rest of the file. The readers of every language
follow the declarations, so a new variate needs a row of VARIATES only.
"""
import struct

import page_model
from page_model import VARIATES

MULTIPLIERS = [663608941, 65539]  # classes 5 and 3
STARTS = [1, 2025, 0xFFFFFFFF, 0, 0x80000000, 6]  # odd, unseeded, fixed point, even
COUNT = 8  # values a record holds (one order for a shuffle)


def hex16(x):
    return "%016X" % struct.unpack("<Q", struct.pack("<d", x))[0]


def field(kind, value):
    return hex16(value) if kind == "double" else str(value)


def lines():
    yield ""
    yield "# ---- variates (written by tests/variates/write_known_answers.py from docs/variates.md)"
    yield "# variate <name> <result: word, double or order> <argument types (word or double), in call order>"
    yield "# variate_<name> <multiplier> <state> <arguments> <state after> <results>"
    yield "#   (a word is decimal, a double its bit pattern; an order is the shuffled 0..count-1)"
    for v in VARIATES:
        yield " ".join(["variate", v.name, v.result] + v.arguments)
        for a in MULTIPLIERS:
            for start in STARTS:
                for args in v.known:
                    g = page_model.Generator(a, start)
                    values = v.values(g, args, 1 if v.result == "order" else COUNT)
                    result = "word" if v.result == "order" else v.result
                    yield " ".join(["variate_" + v.name, str(a), str(start)]
                                   + [field(k, x) for k, x in zip(v.arguments, args)]
                                   + [str(g.state)] + [field(result, x) for x in values])


if __name__ == "__main__":
    for text in lines():
        print(text)
