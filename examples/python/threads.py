import concurrent.futures

import numpy as np

import lehmer_rng

n, workers = 2**22, 4
z = np.empty(n)


def quarter(k):
    g = lehmer_rng.Generator(1)
    g.skip(k * (n // workers))                    # the start of its quarter
    g.normal(out=z[k * (n // workers):(k + 1) * (n // workers)])


with concurrent.futures.ThreadPoolExecutor(workers) as pool:
    list(pool.map(quarter, range(workers)))       # four cores, one array
print((z == lehmer_rng.Generator(1).normal(n)).all())   # True
