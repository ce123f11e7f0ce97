import numpy as np

import lehmer_rng

g = lehmer_rng.Generator(7)
buffer = np.empty((1000, 3))
g.random(out=buffer)                     # fills in C order, allocates nothing
states = lehmer_rng.Generator(7).states(3000)
assert (states * lehmer_rng.SCALE == buffer.ravel()).all()   # draw = state * SCALE

try:
    g.random(out=buffer[:, 0])           # not C-contiguous: refused, nothing written
except ValueError as error:
    print(error)                         # out must be C-contiguous
