#!/usr/bin/python3
"""numpy's PCG64 beside the library, timed in this one process: the library
through ctypes (the module DIR/bench/librng_bench_ctypes.so, the whole
library), numpy through its own calls, each into a buffer of 10**6 values
allocated once, in rounds that time every contender once, in turn. The median
time per value over the rounds (Debian's python3-numpy).

  numpy_variates.py [--build DIR] [--rounds N]          one line per row
  numpy_variates.py [--build DIR] [--rounds N] --json   Google Benchmark's JSON,
                                                        for scripts/benchmark-report
"""
import argparse
import ctypes
import json
import os
import statistics
import sys
import time

import numpy

p = argparse.ArgumentParser()
p.add_argument("--build", default="build")
p.add_argument("--rounds", type=int, default=25)
p.add_argument("--json", action="store_true")
args = p.parse_args()

lib = ctypes.CDLL(os.path.join(args.build, "bench", "librng_bench_ctypes.so"))


class Generator(ctypes.Structure):
    _fields_ = [("multiplier", ctypes.c_uint32), ("seed", ctypes.c_uint32),
                ("state", ctypes.c_uint32)]


g = Generator()
lib.rng_init_r(ctypes.byref(g))
lib.rng_seed_r(ctypes.byref(g), ctypes.c_uint32(1))
n = 10**6
doubles = numpy.empty(n)
words = numpy.empty(n, dtype=numpy.uint32)
dp = doubles.ctypes.data_as(ctypes.c_void_p)
wp = words.ctypes.data_as(ctypes.c_void_p)
size = ctypes.c_size_t(n)
for name, types in (("rng_fill_normal_r", [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t]),
                    ("rng_fill_exponential_r", [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t]),
                    ("rng_fill_r", [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t]),
                    ("rng_fill_below_r", [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                          ctypes.c_uint32])):
    getattr(lib, name).argtypes = types
    getattr(lib, name).restype = None
gp = ctypes.byref(g)
pcg = numpy.random.Generator(numpy.random.PCG64(1))

rows = [
    ("numpy/fill_normal", "`rng_fill_normal_r` of 10^6, through ctypes | 30 bits",
     lambda: lib.rng_fill_normal_r(gp, dp, size)),
    ("numpy/standard_normal", "numpy `standard_normal(10**6, out=)`, PCG64 | 53 bits",
     lambda: pcg.standard_normal(n, out=doubles)),
    ("numpy/fill_exponential", "`rng_fill_exponential_r` of 10^6, through ctypes | 30 bits",
     lambda: lib.rng_fill_exponential_r(gp, dp, size)),
    ("numpy/standard_exponential", "numpy `standard_exponential(10**6, out=)`, PCG64 | 53 bits",
     lambda: pcg.standard_exponential(n, out=doubles)),
    ("numpy/fill", "`rng_fill_r` of 10^6, through ctypes | 32 bits",
     lambda: lib.rng_fill_r(gp, dp, size)),
    ("numpy/random", "numpy `random(10**6, out=)`, PCG64 | 53 bits",
     lambda: pcg.random(n, out=doubles)),
    ("numpy/fill_below", "`rng_fill_below_r(6)` of 10^6, through ctypes | ",
     lambda: lib.rng_fill_below_r(gp, wp, size, 6)),
    ("numpy/integers6", "numpy `integers(0, 6, 10**6)`, PCG64 | ", lambda: pcg.integers(0, 6, n)),
]
times = {name: [] for name, _, _ in rows}
for _ in range(args.rounds):
    for name, _, call in rows:
        start = time.perf_counter()
        call()
        times[name].append(time.perf_counter() - start)
out = []
for name, label, _ in rows:
    out.append({"name": name, "run_name": name, "label": label, "aggregate_name": "median",
                "per_item": statistics.median(times[name]) / n})
    spread = statistics.pstdev(times[name]) / statistics.mean(times[name])
    out.append({"name": name, "run_name": name, "label": label, "aggregate_name": "cv",
                "per_item": spread})
if args.json:
    json.dump({"benchmarks": out}, sys.stdout)
else:
    for row in out:
        if row["aggregate_name"] == "median":
            print("%s: %.2f ns per value" % (row["label"], row["per_item"] * 1e9))
