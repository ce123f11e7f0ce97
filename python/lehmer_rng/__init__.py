"""lehmer_rng: the Lehmer generator of the lehmer_rng library, bit for bit.

    state <- state * multiplier  (mod 2**32)      draw = state * SCALE

Generator: a generator of your own (numpy arrays, skip, checkpoints, pickling).
BitGenerator: the same sequence for numpy.random.Generator.
seed, next, fill, states, skip, ...: the package's process-wide generator.
lehmer_rng.dask: dask arrays whose values do not depend on their chunking.

Every value comes from the library's C code, compiled into this package from
the library's own sources.
"""
from . import _core
from ._core import *  # noqa: F401,F403 (the names of _core.__all__)
from ._core import __version__, next  # noqa: F401

__all__ = list(_core.__all__)
