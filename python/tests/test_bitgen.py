"""lehmer_rng.BitGenerator under numpy.random.Generator: the package's draws,
the documented integer outputs, state, advance, pickling and seed refusals."""
import copy
import pickle
import threading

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


class Derived(BitGenerator):
    """A subclass, for the copies."""


@pytest.mark.parametrize("kind", [BitGenerator, Derived])
@pytest.mark.parametrize("how", ["copy", "deepcopy"] + ["pickle%d" % p for p in range(pickle.HIGHEST_PROTOCOL + 1)])
def test_copies_continue_the_sequence(kind, how):
    # Of the bit generator, and of a numpy Generator over it.
    def copied(x):
        if how.startswith("pickle"):
            return pickle.loads(pickle.dumps(x, protocol=int(how[6:])))
        return getattr(copy, how)(x)

    bit_generator = kind(31, 65539)
    numpy_rng = np.random.Generator(bit_generator)
    numpy_rng.standard_normal(11)
    twin = copied(bit_generator)
    assert type(twin) is kind and twin is not bit_generator and twin.state == bit_generator.state
    twin_rng = copied(numpy_rng)
    assert type(twin_rng.bit_generator) is kind and twin_rng.bit_generator is not bit_generator
    expected = numpy_rng.random(9)
    assert np.array_equal(np.random.Generator(twin).random(9), expected)
    assert np.array_equal(twin_rng.random(9), expected)
    assert np.array_equal(twin_rng.integers(0, 1000, 50), numpy_rng.integers(0, 1000, 50))
    with twin.lock:
        pass


class Pickled:
    """Unpickles as whatever reduce says: a crafted pickle."""

    def __init__(self, *reduce):
        self.reduce = reduce

    def __reduce__(self):
        return self.reduce


@pytest.mark.parametrize("state", [0, 2, 2**31, 2**31 + 2**30, 2**32 - 2])
def test_even_states_refused(state):
    # From 0 every output is 0, from the fixed point 2^31 the 32-bit output
    # is constant, and numpy's integers and choice never end on them.
    bit_generator = BitGenerator(5)
    before = bit_generator.state
    bad = {"bit_generator": "lehmer_rng.BitGenerator", "state": dict(before["state"], state=state)}
    with pytest.raises(ValueError):
        bit_generator.state = bad
    with pytest.raises(ValueError):
        bit_generator.__setstate__(bad)
    assert bit_generator.state == before
    numpy_rng = np.random.Generator(bit_generator)
    with pytest.raises(ValueError):
        numpy_rng.__setstate__(bad)
    assert bit_generator.state == before
    reduce = bit_generator.__reduce__()
    for crafted in [Pickled(reduce[0], reduce[1], bad), Pickled(lehmer_rng._core._bit_generator_from_state, (bad,)),
                    Pickled(*numpy_rng.__reduce__()[:2], bad)]:
        with pytest.raises(ValueError):
            pickle.loads(pickle.dumps(crafted))
    # The odd neighbour is a state, and the library's own variates stay
    # defined on every state.
    bit_generator.state = dict(bad, state=dict(bad["state"], state=state + 1))
    g = Generator()
    g.restore((5, 5, state))
    assert np.isfinite(g.normal(10)).all()


def test_state_read_under_the_lock():
    # A snapshot is taken between numpy's calls, never inside one: each state
    # read while another thread draws blocks of 100003 is at a block boundary.
    blocks, length = 100, 100003
    bit_generator = BitGenerator(77)
    boundaries = set(Generator(77).states(blocks * length)[length - 1::length].tolist()) | {77}
    numpy_rng = np.random.Generator(bit_generator)
    drawer = threading.Thread(target=lambda: [numpy_rng.random(length) for _ in range(blocks)])
    reads = []
    drawer.start()
    while bit_generator.state["state"]["state"] == 77 and drawer.is_alive():
        pass
    for _ in range(1000):
        reads.append(bit_generator.state["state"]["state"])
        reads.append(pickle.loads(pickle.dumps(bit_generator)).state["state"]["state"])
    drawer.join()
    assert [r for r in reads if r not in boundaries] == []


def test_refused_calls_change_nothing():
    bit_generator = BitGenerator(9, 65539)
    np.random.Generator(bit_generator).random(5)
    before = bit_generator.state
    for call in [lambda: bit_generator.__init__(-1), lambda: bit_generator.__init__(3, 2**32),
                 lambda: bit_generator.__init__(1.0), lambda: bit_generator.advance(0.5),
                 lambda: bit_generator.__setstate__({"bit_generator": "lehmer_rng.BitGenerator"})]:
        with pytest.raises((TypeError, ValueError)):
            call()
        assert bit_generator.state == before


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
