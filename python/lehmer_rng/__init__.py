"""lehmer_rng: the Lehmer generator of the lehmer_rng library, bit for bit.

    state <- state * multiplier  (mod 2**32)      draw = state * SCALE

Generator: a generator of your own (numpy arrays, skip, checkpoints, pickling).
BitGenerator: the same sequence for numpy.random.Generator.
seed, next, fill, states, skip, ...: the package's process-wide generator.
lehmer_rng.dask: dask arrays whose values do not depend on their chunking.

Every value comes from the library's C code, compiled into this package from
the library's own sources.
"""
from ._core import (
    DEFAULT_MULTIPLIER,
    PERIOD,
    SCALE,
    BitGenerator,
    Generator,
    __version__,
    below,
    exponential,
    fill,
    fill_path,
    get_multiplier,
    get_seed,
    get_state,
    library_version,
    next,
    normal,
    restart,
    restore,
    save,
    seed,
    set_multiplier,
    shuffle,
    skip,
    states,
    uniform,
)

# lehmer_rng.next stays out of a star import, which would hide the builtin next.
__all__ = [
    "DEFAULT_MULTIPLIER",
    "PERIOD",
    "SCALE",
    "BitGenerator",
    "Generator",
    "below",
    "exponential",
    "fill",
    "fill_path",
    "get_multiplier",
    "get_seed",
    "get_state",
    "library_version",
    "normal",
    "restart",
    "restore",
    "save",
    "seed",
    "set_multiplier",
    "shuffle",
    "skip",
    "states",
    "uniform",
]
