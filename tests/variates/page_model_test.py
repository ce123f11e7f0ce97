#!/usr/bin/python3
"""docs/variates.md against the library: 10^6 values of one variate, in four
runs (both multiplier classes, several states), bit for bit, and the final
state. Half of each run comes from a fill, half from single calls.

  page_model_test.py DUMP_PROGRAM KIND
"""
import array
import struct
import subprocess
import sys

import page_model

RUNS = [  # multiplier (class 5, class 5, class 3, class 3), start state
    (663608941, 1), (663608941, 0xFFFFFFFF), (65539, 2025), (3, 0x80000003)]
PARAMS = {
    "below": [("6",), ("1000",), (str(2**29 + 1),), (str(2**30 + 5),)],
    "uniform": [("-1", "1"), ("-0x1.fffffffffffffp+1023", "0x1.fffffffffffffp+1023"), ("3", "2.5"), ("0", "1e-300")],
    "exponential": [()] * 4,
    "normal": [()] * 4,
    "shuffle": [("4",), ("10",), ("1",), ("33",)],
    "urbg": [()] * 4,
}
TOTAL = 10**6


def expected(kind, multiplier, state, n, params):
    g = page_model.Generator(multiplier, state)
    if kind == "below":
        bound = int(params[0])
        return [g.below(bound) for _ in range(n)], g.state
    if kind == "shuffle":
        out = []
        for _ in range(n):
            out.extend(g.shuffle(list(range(int(params[0])))))
        return out, g.state
    if kind == "urbg":
        return [page_model.mix(g.next_word()) for _ in range(n)], g.state
    if kind == "uniform":
        a, b = (float.fromhex(p) if "0x" in p else float(p) for p in params)
        f = page_model.uniform_maker(a, b)
        return [f(g.next_word()) for _ in range(n)], g.state
    f = page_model.normal if kind == "normal" else page_model.exponential
    return [f(g.next_word()) for _ in range(n)], g.state


def main():
    dump, kind = sys.argv[1], sys.argv[2]
    failures = 0
    for (multiplier, state), params in zip(RUNS, PARAMS[kind]):
        n = TOTAL // len(RUNS)
        if kind == "shuffle":
            n //= max(1, int(params[0]))
        raw = subprocess.run([dump, kind, str(multiplier), str(state), str(n), *params],
                             check=True, stdout=subprocess.PIPE).stdout
        got_state = struct.unpack("=I", raw[-4:])[0]
        got = array.array("I" if kind in ("below", "shuffle", "urbg") else "d", raw[:-4]).tolist()
        want, want_state = expected(kind, multiplier, state, n, params)
        what = f"{kind} {' '.join(params)} multiplier {multiplier} state {state:#x}"
        if len(got) != len(want):
            print(f"FAIL {what}: {len(got)} values, expected {len(want)}")
            failures += 1
            continue
        # Bit patterns: -0.0 and 0.0 differ, a NaN equals a NaN.
        pack = (lambda v: v) if kind in ("below", "shuffle", "urbg") else (lambda v: struct.pack("=d", v))
        diff = next((i for i, (x, y) in enumerate(zip(got, want)) if pack(x) != pack(y)), None)
        if diff is not None:
            print(f"FAIL {what}: value {diff} is {got[diff]!r}, the page gives {want[diff]!r}")
            failures += 1
        elif got_state != want_state:
            print(f"FAIL {what}: final state {got_state:#x}, the page gives {want_state:#x}")
            failures += 1
        else:
            print(f"ok   {what}: {len(got)} values")
    bad = page_model.check_table(page_model.LN2_HI, page_model.LN2_LO, page_model.TABLE)
    if bad:
        print("FAIL the log table on the page breaks its rule at:", ", ".join(bad))
        failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
