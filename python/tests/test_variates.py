"""The variates of Generator and of the process-wide generator: the library's
fills and single calls agree, take the documented steps, keep the documented
ranges, and refuse bad arguments before taking a step."""
import array
import collections

import numpy as np
import pytest

import lehmer_rng
from known_answers import variates
from lehmer_rng import Generator

DBL_MAX = np.finfo(np.float64).max

# (name, arguments before size, dtype)
VARIATES = [
    ("below", (6,), np.uint32),
    ("below", (0,), np.uint32),
    ("below", (2**30,), np.uint32),
    ("below", (2**32 - 1,), np.uint32),
    ("uniform", (-2.5, 7.0), np.float64),
    ("uniform", (-DBL_MAX, DBL_MAX), np.float64),
    ("uniform", (3.0, 1.0), np.float64),
    ("exponential", (), np.float64),
    ("normal", (), np.float64),
]
IDS = ["%s%r" % (name, args) for name, args, _ in VARIATES]


def started(multiplier, state):
    g = Generator()
    g.restore((multiplier, state, state))
    return g


def as_doubles(patterns):
    return np.array(patterns, dtype=np.uint64).view(np.float64)


@pytest.mark.parametrize("name,result,types,cases", variates(), ids=lambda v: v if isinstance(v, str) else "")
def test_known_answers(name, result, types, cases):
    # Every variate the table declares, by one call of size n and by n calls.
    for multiplier, state, args, after, values in cases:
        call_args = [as_doubles([a])[0] if t == "double" else a for t, a in zip(types, args)]
        if result == "order":
            g = started(multiplier, state)
            items = list(range(args[0]))
            getattr(g, name)(items, *call_args[1:])
            assert items == values and g.state == after
            continue
        g = started(multiplier, state)
        filled = getattr(g, name)(*call_args, size=len(values))
        assert g.state == after
        g = started(multiplier, state)
        singles = np.array([getattr(g, name)(*call_args) for _ in values], dtype=filled.dtype)
        assert g.state == after
        for got in (filled, singles):
            bits = got.view(np.uint64) if result == "double" else got
            assert bits.tolist() == values, (name, multiplier, state, args)


@pytest.mark.parametrize("name,args,dtype", VARIATES, ids=IDS)
def test_arrays_are_the_calls_one_by_one(name, args, dtype):
    for seed, multiplier in [(1, lehmer_rng.DEFAULT_MULTIPLIER), (2**31 + 3, 663608939)]:
        for n in list(range(40)) + [1001]:
            filled = Generator(seed, multiplier)
            one = Generator(seed, multiplier)
            values = getattr(filled, name)(*args, size=n)
            assert values.dtype == dtype and values.shape == (n,)
            singles = np.array([getattr(one, name)(*args) for _ in range(n)], dtype=dtype)
            assert np.array_equal(values.view(np.uint8), singles.view(np.uint8))
            assert filled == one
        out = np.zeros((3, 4), dtype=dtype)
        g = Generator(seed, multiplier)
        assert getattr(g, name)(*args, out=out) is out
        assert np.array_equal(out.ravel(), getattr(Generator(seed, multiplier), name)(*args, size=12))


@pytest.mark.parametrize("name,args", [("uniform", (0.0, 1.0)), ("exponential", ()), ("normal", ())])
def test_continuous_variates_take_one_step_each(name, args):
    # Value k comes from draw k, so skip splits blocks of variates too.
    g = Generator(99)
    block = getattr(g, name)(*args, size=5000)
    assert g.state == Generator(99).states(5000)[-1]
    late = Generator(99)
    late.skip(3000)
    assert np.array_equal(getattr(late, name)(*args, size=2000), block[3000:])


def test_ranges():
    g = Generator(12345)
    assert (g.below(6, size=10**5) < 6).all() and set(g.below(6, size=1000)) == set(range(6))
    assert not g.below(0, size=100).any() and not g.below(1, size=100).any()
    u = g.uniform(-2.5, 7.0, size=10**5)
    assert u.min() >= -2.5 and u.max() < 7.0
    wide = g.uniform(-DBL_MAX, DBL_MAX, size=10**5)
    assert np.isfinite(wide).all() and (wide < DBL_MAX).all()
    assert g.uniform(2.0, 2.0) == 2.0
    backwards = g.uniform(3.0, 1.0, size=1000)
    assert backwards.min() > 1.0 and backwards.max() <= 3.0
    assert np.isnan(g.uniform(0.0, np.inf))
    e = g.exponential(10**5)
    assert e.min() >= 4.66e-10 and e.max() <= 21.4876
    z = g.normal(10**5)
    assert np.abs(z).max() <= 6.1208
    assert abs(z.mean()) < 0.02 and abs(z.std() - 1.0) < 0.02


def test_unseeded_generator_gives_finite_values():
    g = Generator()
    assert g.below(6) == 0 and np.isfinite(g.exponential()) and np.isfinite(g.normal())
    assert g.state == 0


def test_shuffle_is_fisher_yates_with_below():
    # For i = n - 1 down to 1, element i swaps with element below(i + 1).
    for n in [0, 1, 2, 5, 52, 1000]:
        expected = list(range(n))
        steps = Generator(7)
        for i in range(n - 1, 0, -1):
            j = steps.below(i + 1)
            expected[i], expected[j] = expected[j], expected[i]
        as_list = list(range(n))
        g = Generator(7)
        g.shuffle(as_list)
        assert as_list == expected and g == steps
        rows = np.arange(2 * n).reshape(n, 2)
        Generator(7).shuffle(rows)
        assert rows[:, 0].tolist() == [2 * k for k in expected]
        strided = np.arange(3 * n)[::3]
        Generator(7).shuffle(strided)
        assert strided.tolist() == [3 * k for k in expected]
        # Mutable sequences without slice assignment, item by item.
        others = [array.array("i", range(n)), collections.deque(range(n))]
        others += [bytearray(range(n)), memoryview(bytearray(range(n)))] if n <= 256 else []
        for other in others:
            g = Generator(7)
            g.shuffle(other)
            assert list(other) == expected and g == steps


@pytest.mark.parametrize("bad,error", [
    ((1, 2, 3), TypeError), ("abc", TypeError), (5, TypeError), (np.float64(1.0), TypeError),
    ({0: "a", 1: "b", 2: "c"}, TypeError), (range(5), TypeError), (b"abc", TypeError),
    # A read-only buffer is ValueError, as a read-only array is; a memoryview
    # of more than one dimension has no items to shuffle.
    (memoryview(b"abcde"), ValueError), (memoryview(bytearray(6)).cast("B", (2, 3)), TypeError),
    (memoryview(b"abcdef").cast("B", (2, 3)), TypeError),
])
def test_shuffle_refuses_before_a_step(bad, error):
    g = Generator(3)
    with pytest.raises(error):
        g.shuffle(bad)
    frozen = np.arange(5)
    frozen.flags.writeable = False
    with pytest.raises(ValueError):
        g.shuffle(frozen)
    assert g == Generator(3) and frozen.tolist() == [0, 1, 2, 3, 4]


def test_argument_refusals_take_no_step():
    g = Generator(3)
    for call, error in [
        (lambda: g.below(-1), ValueError), (lambda: g.below(2**32), ValueError),
        (lambda: g.below(2.0), TypeError), (lambda: g.uniform("0", 1), TypeError),
        (lambda: g.normal(out=np.zeros(4, dtype=np.float32)), TypeError),
        (lambda: g.exponential(out=np.zeros(8)[::2]), ValueError),
        (lambda: g.below(6, out=np.zeros(4)), TypeError),
    ]:
        with pytest.raises(error):
            call()
    assert g == Generator(3)


def test_process_wide_variates(process_wide):
    reference = Generator(11)
    lehmer_rng.seed(11)
    assert lehmer_rng.below(6) == reference.below(6)
    assert np.array_equal(lehmer_rng.below(1000, size=50), reference.below(1000, size=50))
    assert lehmer_rng.uniform(-1, 1) == reference.uniform(-1, 1)
    assert np.array_equal(lehmer_rng.uniform(-1, 1, size=50), reference.uniform(-1, 1, size=50))
    assert np.array_equal(lehmer_rng.exponential(50), reference.exponential(50))
    assert np.array_equal(lehmer_rng.normal((5, 10)), reference.normal((5, 10)))
    deck, other = list(range(52)), list(range(52))
    lehmer_rng.shuffle(deck)
    reference.shuffle(other)
    assert deck == other
    assert lehmer_rng.save() == reference.save()


PARALLEL_KINDS = [
    ("random", lambda g, **k: g.random(**k), lambda **k: lehmer_rng.fill(**k)),
    ("states", lambda g, **k: g.states(**k), lambda **k: lehmer_rng.states(**k)),
    ("uniform", lambda g, **k: g.uniform(-3.5, 1e300, **k), lambda **k: lehmer_rng.uniform(-3.5, 1e300, **k)),
    ("exponential", lambda g, **k: g.exponential(**k), lambda **k: lehmer_rng.exponential(**k)),
    ("normal", lambda g, **k: g.normal(**k), lambda **k: lehmer_rng.normal(**k)),
]


def same_bytes(x, y):
    return x.dtype == y.dtype and x.shape == y.shape and x.tobytes() == y.tobytes()


@pytest.mark.parametrize("kind,ours,process_wide_fill", PARALLEL_KINDS, ids=[k[0] for k in PARALLEL_KINDS])
def test_threads_give_the_serial_bytes_and_state(kind, ours, process_wide_fill, process_wide):
    # Every thread count, for lengths around the heads and tails of the blocks
    # and past the size where the fills stream (32 MiB); into out, and of a shape.
    for n in [0, 1, 7, 1023, 1024, 65537] + ([2**22 + 5] if kind in ("random", "normal") else []):
        serial = Generator(2024, 65539)
        expected = ours(serial, size=n)
        for threads in [0, 1, 2, 3, 8, 64]:
            g = Generator(2024, 65539)
            assert same_bytes(ours(g, size=n, threads=threads), expected) and g == serial, (n, threads)
            if n == 65537:
                out = np.empty_like(expected)
                g = Generator(2024, 65539)
                assert ours(g, out=out, threads=threads) is out and same_bytes(out, expected) and g == serial
                lehmer_rng.restore((65539, 2025, 2025))
                assert same_bytes(process_wide_fill(size=n, threads=threads), expected)
                assert lehmer_rng.save() == serial.save()
    shaped = ours(Generator(5), size=(3, 1000, 7), threads=4)
    assert same_bytes(shaped, ours(Generator(5), size=21000).reshape(3, 1000, 7))


@pytest.mark.parametrize("bad,error", [(-1, ValueError), (2**32, ValueError), (2.0, TypeError), ("4", TypeError)])
def test_threads_refused_before_a_step(bad, error):
    g = Generator(3)
    for call in (g.random, g.states, g.exponential, g.normal, lambda **k: g.uniform(0, 1, **k)):
        with pytest.raises(error):
            call(size=10, threads=bad)
    assert g == Generator(3)
