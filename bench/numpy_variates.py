#!/usr/bin/python3
"""numpy's PCG64 for the sizes of the variates rows of bench/rng_bench: the
median time per value of standard_normal(10**6), standard_exponential(10**6)
and integers(0, 6, 10**6), over 25 runs (Debian's python3-numpy).

  numpy_variates.py          one line per row
  numpy_variates.py --json   Google Benchmark's JSON, for scripts/benchmark-report
"""
import json
import statistics
import sys
import timeit

import numpy

g = numpy.random.Generator(numpy.random.PCG64(1))
n = 10**6
rows = [("numpy_standard_normal", "numpy `standard_normal(10**6)`, PCG64 | 53 bits",
         lambda: g.standard_normal(n)),
        ("numpy_standard_exponential", "numpy `standard_exponential(10**6)`, PCG64 | 53 bits",
         lambda: g.standard_exponential(n)),
        ("numpy_integers6", "numpy `integers(0, 6, 10**6)`, PCG64 | ", lambda: g.integers(0, 6, n))]
out = []
for name, label, call in rows:
    per = statistics.median(timeit.repeat(call, number=1, repeat=25)) / n
    out.append({"name": "variates/" + name, "run_name": "variates/" + name, "label": label,
                "aggregate_name": "median", "per_item": per})
if "--json" in sys.argv[1:]:
    json.dump({"benchmarks": out}, sys.stdout)
else:
    for row in out:
        print("%s: %.2f ns per value" % (row["label"], row["per_item"] * 1e9))
