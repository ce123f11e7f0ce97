import numpy as np

import lehmer_rng
import lehmer_rng.dask

shape = (2000, 3000)
expected = lehmer_rng.Generator(42).random(shape[0] * shape[1]).reshape(shape)
for chunks in [(500, 3000), (2000, 7), (333, 444)]:
    x = lehmer_rng.dask.random(shape, chunks, seed=42)
    assert (x.compute(scheduler="threads") == expected).all()
x = lehmer_rng.dask.random(shape, (333, 444), seed=42)
print(x[-1, -1].compute())               # 0.6566068034157109
print(round(float(x.mean().compute()), 6))   # 0.49997
