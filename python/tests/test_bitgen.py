"""lehmer_rng.BitGenerator under numpy.random.Generator: the package's draws,
the documented integer outputs, state, advance, pickling and seed refusals."""
import pickle

import numpy as np
import pytest
import scipy.stats

import lehmer_rng
from lehmer_rng import BitGenerator, Generator


def numpy_generator(seed, multiplier=lehmer_rng.DEFAULT_MULTIPLIER):
    return np.random.Generator(BitGenerator(seed, multiplier))


@pytest.mark.parametrize("seed,multiplier", [(1, lehmer_rng.DEFAULT_MULTIPLIER), (2**32 - 1, 663608939)])
def test_numpy_random_equals_the_package(seed, multiplier):
    ours = Generator(seed, multiplier)
    theirs = numpy_generator(seed, multiplier)
    for n in [1, 2, 17, 1000, 100003]:
        assert np.array_equal(theirs.random(n).view(np.uint64), ours.random(n).view(np.uint64))
    assert theirs.random() == ours.next()
    out = np.empty((7, 9))
    theirs.random(out=out)
    assert np.array_equal(out, ours.random((7, 9)))


def test_integer_outputs_are_the_high_halves_of_successive_states():
    # Full-range integers are numpy's raw 32- and 64-bit outputs.
    n = 5000
    high = (Generator(99).states(4 * n) >> 16).astype(np.uint64)
    wide = numpy_generator(99).integers(0, 2**64, size=n, dtype=np.uint64, endpoint=False)
    h = high.reshape(n, 4)
    assert np.array_equal(wide, (h[:, 0] << 48) | (h[:, 1] << 32) | (h[:, 2] << 16) | h[:, 3])
    narrow = numpy_generator(99).integers(0, 2**32, size=2 * n, dtype=np.uint32, endpoint=False)
    h = high.reshape(2 * n, 2)
    assert np.array_equal(narrow, ((h[:, 0] << 16) | h[:, 1]).astype(np.uint32))
    raw = BitGenerator(99).random_raw(n)
    assert np.array_equal(raw, Generator(99).states(n))


def test_standard_normal_fits_the_normal_distribution():
    # 10^6 of numpy's ziggurat normals over the 64-bit outputs, in 40 bins
    # of equal probability under the exact normal CDF.
    z = numpy_generator(20240601).standard_normal(10**6)
    edges = scipy.stats.norm.ppf(np.arange(1, 40) / 40)
    counts = np.bincount(np.searchsorted(edges, z), minlength=40)
    assert scipy.stats.chisquare(counts).pvalue > 0.001


def test_coin_flips_are_neither_constant_nor_alternating():
    flips = numpy_generator(7).integers(0, 2, 10**5)
    assert 0 < flips.sum() < flips.size
    assert (flips[1:] == flips[:-1]).any() and (flips[1:] != flips[:-1]).any()
    # Nor periodic with any period up to 2^16.
    for period in range(1, 2**16 + 1, 997):
        assert (flips[period:] != flips[:-period]).any()


def test_state_get_set_and_advance():
    bit_generator = BitGenerator(5, 65539)
    numpy_rng = np.random.Generator(bit_generator)
    numpy_rng.random(10)
    state = bit_generator.state
    assert state == {"bit_generator": "lehmer_rng.BitGenerator",
                     "state": {"multiplier": 65539, "seed": 5, "state": Generator(5, 65539).states(10)[-1]}}
    first = numpy_rng.random(50)
    bit_generator.state = state
    assert np.array_equal(numpy_rng.random(50), first)
    assert bit_generator.advance(-(10**40) - 50) is bit_generator
    reference = Generator(5, 65539)
    reference.random(10)
    reference.skip(-(10**40))
    assert bit_generator.state["state"]["state"] == reference.state
    ours = "lehmer_rng.BitGenerator"
    for bad in [None, {}, {"bit_generator": "PCG64", "state": {}},
                {"bit_generator": ours, "state": {"multiplier": 5, "seed": 1}},
                {"bit_generator": ours, "state": {"multiplier": 5, "seed": 1, "state": 1.0}},
                {"bit_generator": ours, "state": {"multiplier": 5, "seed": 1, "state": 1, "x": 0}},
                {"bit_generator": ours, "state": {"multiplier": 5, "seed": 1, "state": 2**32}},
                {"bit_generator": ours, "state": {"multiplier": 5, "seed": 1, "state": 1}, "x": 0}]:
        with pytest.raises(ValueError):
            bit_generator.state = bad
    assert bit_generator.state["state"]["state"] == reference.state


def test_pickle_and_lock():
    bit_generator = BitGenerator(31)
    np.random.Generator(bit_generator).standard_normal(11)
    copy = pickle.loads(pickle.dumps(bit_generator))
    assert copy.state == bit_generator.state
    assert np.array_equal(np.random.Generator(copy).random(9), np.random.Generator(bit_generator).random(9))
    with bit_generator.lock:
        pass


@pytest.mark.parametrize("seed,error", [
    (None, TypeError), (np.random.SeedSequence(1), TypeError), (1.0, TypeError),
    (-1, ValueError), (2**32, ValueError),
])
def test_seeds_refused(seed, error):
    with pytest.raises(error):
        BitGenerator(seed)


def test_no_seed_sequence_to_spawn_from():
    # numpy's seedless sequence stands behind it: no state to generate, no
    # children (numpy 1.25 raises NotImplementedError, earlier ones lack the
    # methods).
    seedless = BitGenerator(1)._seed_seq
    for call in (lambda: seedless.generate_state(1), lambda: seedless.spawn(2)):
        with pytest.raises((NotImplementedError, AttributeError)):
            call()
