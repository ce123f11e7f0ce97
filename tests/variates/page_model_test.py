#!/usr/bin/python3
"""docs/variates.md against the library: 10^6 values of one variate (a row of
page_model.VARIATES, or urbg), in four runs (both multiplier classes, several
states, the row's page arguments), bit for bit, and the final state. Half of
each run comes from a fill, half from single calls.

  page_model_test.py DUMP_PROGRAM KIND
"""
import array
import struct
import subprocess
import sys

import page_model

RUNS = [  # multiplier (class 5, class 5, class 3, class 3), start state
    (663608941, 1), (663608941, 0xFFFFFFFF), (65539, 2025), (3, 0x80000003)]
TOTAL = 10**6
VARIATES = {v.name: v for v in page_model.VARIATES}


def expected(kind, multiplier, state, n, args):
    g = page_model.Generator(multiplier, state)
    if kind == "urbg":
        return [page_model.mix(g.next_word()) for _ in range(n)], g.state
    return VARIATES[kind].values(g, args, n), g.state


def argument(kind, value):
    return float.hex(value) if kind == "double" else str(value)


def main():
    dump, kind = sys.argv[1], sys.argv[2]
    failures = 0
    variate = VARIATES.get(kind)
    if variate is None and kind != "urbg":
        sys.exit(f"page_model_test: no variate {kind} in page_model.VARIATES")
    doubles = variate is not None and variate.result == "double"
    for (multiplier, state), args in zip(RUNS, variate.page if variate else [()] * len(RUNS)):
        n = TOTAL // len(RUNS)
        if variate is not None and variate.result == "order":
            n //= max(1, args[0])
        params = [argument(t, a) for t, a in zip(variate.arguments if variate else [], args)]
        raw = subprocess.run([dump, kind, str(multiplier), str(state), str(n), *params],
                             check=True, stdout=subprocess.PIPE).stdout
        got_state = struct.unpack("=I", raw[-4:])[0]
        got = array.array("d" if doubles else "I", raw[:-4]).tolist()
        want, want_state = expected(kind, multiplier, state, n, args)
        what = f"{kind} {' '.join(params)} multiplier {multiplier} state {state:#x}"
        if len(got) != len(want):
            print(f"FAIL {what}: {len(got)} values, expected {len(want)}")
            failures += 1
            continue
        # Bit patterns: -0.0 and 0.0 differ, a NaN equals a NaN.
        pack = (lambda v: struct.pack("=d", v)) if doubles else (lambda v: v)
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
