"""Dask arrays of the generator's sequence whose values do not depend on the
chunking, the scheduler or the number of workers.

random(shape, chunks, seed=s) holds exactly

    Generator(s).random(prod(shape)).reshape(shape)

(C order): element i of the flattened array is draw i + 1 after seeding;
normal(shape, chunks, seed=s) the same with Generator(s).normal, which also
takes one step per value.
Each chunk is a set of runs that are contiguous in C order; each run starts
a generator of its own at the seed's checkpoint, skips to the run's first
index (O(log n) arithmetic) and fills the run with the library's fill. So
any chunking, even one that splits rows, gives the same array, on dask's
threaded and process schedulers and on a distributed cluster alike.

An array holds at most one period (2**30 draws): a larger shape would repeat
the sequence, and is refused with ValueError when the array is made.

Needs dask (Debian: python3-dask; python3-distributed for a cluster).
"""
from __future__ import annotations

import functools
import itertools
import math
import operator
from typing import Any, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

try:
    from dask.array.core import Array, normalize_chunks
    from dask.base import tokenize
    from dask.highlevelgraph import HighLevelGraph
except ModuleNotFoundError as error:
    raise ModuleNotFoundError(
        "lehmer_rng.dask needs dask's arrays, which are not installed (%s); Debian: "
        "apt-get install python3-dask (pip: dask[array])" % error, name=error.name) from error

from ._core import DEFAULT_MULTIPLIER, PERIOD, Generator

__all__ = ["normal", "random"]

Shape = Union[int, Sequence[int]]


def random(shape: Shape, chunks: Any = "auto", *, seed: int,
           multiplier: int = DEFAULT_MULTIPLIER) -> Array:
    """random(shape, chunks="auto", *, seed, multiplier=DEFAULT_MULTIPLIER)

    A float64 dask array equal to Generator(seed, multiplier).random(
    prod(shape)).reshape(shape), for any chunks dask accepts. seed and
    multiplier are generator words, as for Generator (seed is required).
    ValueError if prod(shape) exceeds the period 2**30.
    """
    return _sequence_array("random", shape, chunks, seed, multiplier)


def normal(shape: Shape, chunks: Any = "auto", *, seed: int,
           multiplier: int = DEFAULT_MULTIPLIER) -> Array:
    """normal(shape, chunks="auto", *, seed, multiplier=DEFAULT_MULTIPLIER)

    A float64 dask array equal to Generator(seed, multiplier).normal(
    prod(shape)).reshape(shape), for any chunks; as random() otherwise.
    """
    return _sequence_array("normal", shape, chunks, seed, multiplier)


def _sequence_array(kind: str, shape: Shape, chunks: Any, seed: int, multiplier: int) -> Array:
    if seed is None:
        raise TypeError("seed must be an int in [0, 2**32), not None")
    shape = tuple(operator.index(n) for n in (shape if isinstance(shape, (tuple, list)) else (shape,)))
    if any(n < 0 for n in shape):
        raise ValueError("shape must not be negative: %r" % (shape,))
    size = math.prod(shape)
    if size > PERIOD:
        raise ValueError(
            "shape %r holds %d draws, more than one period of 2**30: the sequence would repeat"
            % (shape, size))
    words = Generator(seed, multiplier).save()
    chunks = normalize_chunks(chunks, shape, dtype=np.float64)
    name = "lehmer_rng-%s-%s" % (kind, tokenize(kind, shape, chunks, words))
    starts = [np.cumsum((0,) + c[:-1]).tolist() for c in chunks]
    graph = {}
    for index in itertools.product(*(range(len(c)) for c in chunks)):
        block_start = tuple(starts[axis][i] for axis, i in enumerate(index))
        block_shape = tuple(chunks[axis][i] for axis, i in enumerate(index))
        # The task is a call without arguments: dask substitutes any task
        # argument that equals a key of the graph (a kind's name, a tuple of
        # ints) by that key's value, which would make the block another.
        graph[(name,) + index] = (functools.partial(_block, kind, words, shape, block_start, block_shape),)
    return Array(HighLevelGraph.from_collections(name, graph, dependencies=[]),
                    name, chunks, dtype=np.float64,
                    meta=np.empty((0,) * len(shape), dtype=np.float64))


def _block(kind: str, words: Tuple[int, int, int], shape: Tuple[int, ...],
           block_start: Tuple[int, ...], block_shape: Tuple[int, ...]) -> npt.NDArray[np.float64]:
    """The block of the array at block_start: its runs, contiguous in C order,
    each filled from its own index of the sequence."""
    out = np.empty(block_shape, dtype=np.float64)
    if out.size == 0:
        return out
    if not shape:
        return _block(kind, words, (1,), (0,), (1,)).reshape(())
    # Axes from `run_axis` on form one contiguous run: the block spans every
    # axis after it whole.
    run_axis = len(shape) - 1
    while run_axis > 0 and block_shape[run_axis] == shape[run_axis]:
        run_axis -= 1
    strides = [math.prod(shape[axis + 1:]) for axis in range(len(shape))]
    run_length = math.prod(block_shape[run_axis:]) if shape else 1
    runs = out.reshape(-1, run_length)
    offset = sum(block_start[axis] * strides[axis] for axis in range(run_axis, len(shape)))
    generator = Generator()
    generator.restore(words)
    position = 0
    fill = getattr(generator, kind)
    for row, leading in zip(runs, np.ndindex(*block_shape[:run_axis])):
        first = offset + sum((block_start[axis] + i) * strides[axis]
                             for axis, i in enumerate(leading))
        generator.skip(first - position)
        fill(out=row)
        position = first + run_length
    return out
