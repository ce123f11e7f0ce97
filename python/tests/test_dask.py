"""lehmer_rng.dask: the same array for every chunking, under dask's threaded
and process schedulers and on a local cluster of two worker processes."""
import dask
import numpy as np
import pytest

import lehmer_rng.dask
from lehmer_rng import PERIOD, Generator

SHAPE = (37, 53)
# Whole, rows, columns that split every row, both, single elements, auto.
CHUNKINGS = [SHAPE, (10, 53), (37, 7), (5, 6), (1, 1), "auto"]


KINDS = ["random", "normal"]


def reference(shape, seed, multiplier=lehmer_rng.DEFAULT_MULTIPLIER, kind="random"):
    return getattr(Generator(seed, multiplier), kind)(int(np.prod(shape))).reshape(shape)


def arrays(seed=2024, multiplier=lehmer_rng.DEFAULT_MULTIPLIER):
    """Every chunking of each kind, in the order of KINDS."""
    return [getattr(lehmer_rng.dask, kind)(SHAPE, chunks, seed=seed, multiplier=multiplier)
            for kind in KINDS for chunks in CHUNKINGS]


def expected_arrays(seed=2024, multiplier=lehmer_rng.DEFAULT_MULTIPLIER):
    return [reference(SHAPE, seed, multiplier, kind) for kind in KINDS for _ in CHUNKINGS]


def shadows(seed=2024, multiplier=lehmer_rng.DEFAULT_MULTIPLIER):
    """Delayed values keyed by what a task could carry as a literal (each
    kind's name, the seed's checkpoint, the shape, a block's corner): dask
    gives a task argument equal to a key that key's value instead."""
    keys = KINDS + [Generator(seed, multiplier).save(), SHAPE, (0, 0), (1, 1)]
    return [dask.delayed(lambda k=key: "shadow of %r" % (k,))(dask_key_name=key) for key in keys]


def assert_all_equal(computed, expected):
    assert len(computed) == len(expected)
    for array, want in zip(computed, expected):
        assert array.dtype == np.float64
        assert np.array_equal(array.view(np.uint64), want.view(np.uint64))


@pytest.mark.parametrize("scheduler", ["threads", "processes", "sync"])
def test_every_chunking_on_local_schedulers(scheduler):
    assert [a.numblocks for a in arrays()][:5] == [(1, 1), (4, 1), (1, 8), (8, 9), (37, 53)]
    assert_all_equal(dask.compute(*arrays(), scheduler=scheduler), expected_arrays())


@pytest.mark.parametrize("scheduler", ["threads", "sync"])
def test_the_same_whatever_is_computed_beside(scheduler):
    computed = dask.compute(*arrays(), *shadows(), scheduler=scheduler)
    assert_all_equal(computed[:len(computed) - len(shadows())], expected_arrays())
    assert computed[-len(shadows()):][0] == "shadow of 'random'"


def test_every_chunking_on_a_local_cluster():
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  host="127.0.0.1", dashboard_address=None,
                                  worker_dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        assert len(client.scheduler_info()["workers"]) == 2
        computed = client.gather(client.compute(arrays(seed=5, multiplier=663608939)
                                                + shadows(5, 663608939)))
    assert_all_equal(computed[:-len(shadows())], expected_arrays(5, 663608939))


def test_three_dimensions_and_edge_shapes():
    shape = (6, 7, 8)
    expected = reference(shape, 3)
    for chunks in [(2, 3, 5), (6, 1, 8), (1, 7, 8), (4, 7, 3)]:
        assert np.array_equal(lehmer_rng.dask.random(shape, chunks, seed=3).compute(), expected)
    assert lehmer_rng.dask.random((), (), seed=3).compute() == Generator(3).next()
    assert lehmer_rng.dask.random((0, 4), 2, seed=3).compute().shape == (0, 4)
    assert np.array_equal(lehmer_rng.dask.random(100, 7, seed=3).compute(), reference((100,), 3))


def test_past_one_period_refused_when_made():
    lehmer_rng.dask.random((2**15, 2**15), 2**14, seed=1)  # one period: made, not computed
    for shape in [(2**15, 2**15 + 1), (PERIOD + 1,), (2**20, 2**20, 2)]:
        for kind in KINDS:
            with pytest.raises(ValueError):
                getattr(lehmer_rng.dask, kind)(shape, 2**14, seed=1)


def test_seed_required_and_shape_of_ints():
    with pytest.raises(TypeError):
        lehmer_rng.dask.random(SHAPE, 10)
    with pytest.raises(TypeError):
        lehmer_rng.dask.random(SHAPE, 10, seed=None)
    for shape in [(2.7,), "3", (4, 2.0)]:
        with pytest.raises(TypeError):
            lehmer_rng.dask.random(shape, seed=1)
