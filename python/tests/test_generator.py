"""lehmer_rng.Generator: the rules of rng::generator, the library's draws and
states, skips, checkpoints and copies."""
import concurrent.futures
import copy
import pickle
import subprocess
import threading

import numpy as np
import pytest

import lehmer_rng
from lehmer_rng import DEFAULT_MULTIPLIER, SCALE, Generator
from known_answers import records


def bits(x):
    return np.asarray(x, dtype=np.float64).view(np.uint64)


def test_constants():
    (scale_bits,) = records("scale", hex_fields=(0,))[0]
    assert np.float64(SCALE).view(np.uint64) == scale_bits
    assert DEFAULT_MULTIPLIER == records("default_multiplier")[0][0] == Generator().multiplier


@pytest.mark.parametrize("multiplier,seed,n,state,draw_bits,_", records("sequence", hex_fields=(4,)))
def test_sequence_known_answers(multiplier, seed, n, state, draw_bits, _):
    # The n-th draw three ways: one at a time, in a fill, and as a state.
    one = Generator(seed, multiplier)
    for _ in range(n - 1):
        one.next()
    assert bits(one.next()) == draw_bits
    assert one.state == state
    filled = Generator(seed, multiplier).random(n)
    assert bits(filled[-1]) == draw_bits
    assert Generator(seed, multiplier).states(n)[-1] == state


@pytest.mark.parametrize("given,seeded", records("seed"))
def test_seed_made_odd(given, seeded):
    g = Generator(given)
    assert (g.seed_value, g.state) == (seeded, seeded)
    g.next()
    g.seed(given)
    assert (g.seed_value, g.state) == (seeded, seeded)


@pytest.mark.parametrize("given,used", records("multiplier"))
def test_multiplier_class_rule(given, used):
    g = Generator(5, given)
    assert (g.multiplier, g.seed_value, g.state) == (used, 5, 5)
    g.set_multiplier(DEFAULT_MULTIPLIER)
    g.set_multiplier(given)
    assert (g.multiplier, g.state) == (used, 5)


def test_unseeded_draws_zero_and_restart_seeds_one():
    g = Generator()
    assert (g.next(), g.state, g.seed_value) == (0.0, 0, 0)
    assert not g.random(10).any() and g.state == 0
    g.restart()
    assert (g.seed_value, g.state) == (1, 1)


@pytest.mark.parametrize("bad,error", [
    (-1, ValueError), (2**32, ValueError), (10**30, ValueError),
    (1.0, TypeError), ("1", TypeError), (np.float64(3), TypeError),
])
def test_words_out_of_range_refused(bad, error):
    with pytest.raises(error):
        Generator(bad)
    with pytest.raises(error):
        Generator(1, bad)
    g = Generator(3)
    for call in (g.seed, g.set_multiplier, lambda v: g.restore((v, 1, 1))):
        with pytest.raises(error):
            call(bad)
    assert g.save() == (DEFAULT_MULTIPLIER, 3, 3)


def test_numpy_integers_accepted_as_words():
    assert Generator(np.uint32(4294967294), np.int64(8)).save() == (13, 4294967295, 4294967295)


def test_random_is_the_fill_for_every_short_length():
    # Lengths 0..300 cover every head and tail of the vector paths: the fill
    # must equal draw-by-draw steps and leave the same state.
    for n in range(301):
        filled = Generator(n, 65539 if n % 2 else DEFAULT_MULTIPLIER)
        one = Generator(n, 65539 if n % 2 else DEFAULT_MULTIPLIER)
        draws = filled.random(n)
        assert draws.dtype == np.float64 and draws.shape == (n,)
        assert np.array_equal(bits(draws), bits([one.next() for _ in range(n)]))
        assert filled == one


@pytest.mark.parametrize("seed,multiplier", [(1, DEFAULT_MULTIPLIER), (2**31 + 7, 663608939)])
def test_long_random_is_states_times_scale(seed, multiplier):
    # 10^6 + 3 draws: each is its state times SCALE, one rounding.
    n = 10**6 + 3
    draws = Generator(seed, multiplier).random(n)
    states = Generator(seed, multiplier).states(n)
    assert states.dtype == np.uint32
    assert np.array_equal(bits(draws), bits(states.astype(np.float64) * SCALE))
    g = Generator(seed, multiplier)
    g.skip(n - 1)
    assert g.states() == states[-1]


@pytest.mark.parametrize("fmt,dtype", [("raw", np.uint32), ("states", None), ("draws", None)])
def test_against_rng_stream(rng_stream, fmt, dtype):
    # The same sequence from the C++ program of the CMake build.
    args = [rng_stream, "--seed", "2024", "--skip", "123456789", "--count", "100003",
            "--format", fmt]
    out = subprocess.run(args, check=True, capture_output=True).stdout
    g = Generator(2024)
    g.skip(123456789)
    if fmt == "raw":
        assert np.array_equal(np.frombuffer(out, dtype="<u4"), g.states(100003))
    elif fmt == "states":
        assert np.array_equal(np.array(out.split(), dtype=np.uint64), g.states(100003))
    else:
        expected = np.array([float(x) for x in out.split()])
        assert np.array_equal(bits(expected), bits(g.random(100003)))


def test_size_shapes_in_c_order():
    flat = Generator(9).random(24)
    assert np.array_equal(Generator(9).random((2, 3, 4)), flat.reshape(2, 3, 4))
    assert Generator(9).random(()).shape == ()
    assert np.array_equal(Generator(9).states((4, 6)), Generator(9).states(24).reshape(4, 6))


def test_out_filled_in_c_order_and_returned():
    buffer = np.full((3, 5), -1.0)
    g = Generator(11)
    assert g.random(out=buffer) is buffer
    assert np.array_equal(buffer.ravel(), Generator(11).random(15))
    assert g.random((3, 5), out=buffer) is buffer
    words = np.zeros(7, dtype=np.uint32)
    assert Generator(11).states(out=words) is words
    assert np.array_equal(words, Generator(11).states(7))
    # A C-contiguous view into a larger array is filled in place.
    whole = np.zeros(10)
    Generator(11).random(out=whole[2:6])
    assert np.array_equal(whole[2:6], Generator(11).random(4)) and not whole[6:].any()


def _refused_outs():
    unaligned = np.frombuffer(bytearray(8 * 11), dtype=np.uint8)[1:81].view(np.float64)
    read_only = np.zeros(10)
    read_only.flags.writeable = False
    return [
        ("list", [0.0] * 10, TypeError),
        ("float32", np.zeros(10, dtype=np.float32), TypeError),
        ("int64", np.zeros(10, dtype=np.int64), TypeError),
        ("big-endian", np.zeros(10, dtype=">f8"), TypeError),
        ("strided", np.zeros(20)[::2], ValueError),
        ("fortran", np.zeros((4, 3), order="F"), ValueError),
        ("read-only", read_only, ValueError),
        ("unaligned", unaligned, ValueError),
    ]


@pytest.mark.parametrize("name,out,error", _refused_outs(), ids=[c[0] for c in _refused_outs()])
def test_out_refused_writes_nothing(name, out, error):
    before = copy.deepcopy(out) if isinstance(out, list) else np.array(out, copy=True)
    g = Generator(5)
    with pytest.raises(error):
        g.random(out=out)
    assert g.save() == Generator(5).save()
    assert (out == before) if isinstance(out, list) else np.array_equal(out, before)


def test_out_size_mismatch_and_states_dtype_refused():
    g = Generator(5)
    with pytest.raises(ValueError):
        g.random(size=4, out=np.zeros(5))
    with pytest.raises(TypeError):
        g.states(out=np.zeros(5))
    with pytest.raises(TypeError):
        g.random(out=np.zeros(5, dtype=np.uint32))
    assert g.state == 5


@pytest.mark.parametrize("multiplier,seed,n,state", records("skip"))
def test_skip_known_answers(multiplier, seed, n, state):
    g = Generator(seed, multiplier)
    g.skip(n)
    assert (g.state, g.seed_value) == (state, Generator(seed).seed_value)


@pytest.mark.parametrize("n", [10**30 + 17, -(10**30) - 17, 2**64, -(2**63) - 1, 2**100 + 2**30, -5])
def test_skip_of_any_int_is_modulo_the_period(n):
    g = Generator(77, 663608939)
    g.skip(n)
    reference = Generator(77, 663608939)
    reference.skip(n % 2**30)
    assert g == reference
    g.skip(-n)
    assert g == Generator(77, 663608939)


def test_skip_matches_draws_and_refuses_non_integers():
    g = Generator(3)
    g.skip(1000)
    h = Generator(3)
    h.random(1000)
    assert g == h
    unseeded = Generator()
    unseeded.skip(12345)
    assert unseeded.state == 0
    with pytest.raises(TypeError):
        g.skip(1.5)


@pytest.mark.parametrize("multiplier,seed,state,m,s,x,after", records("restore"))
def test_save_restore(multiplier, seed, state, m, s, x, after):
    g = Generator()
    g.restore([multiplier, seed, state])
    assert g.save() == (m, s, x)
    g.states()
    assert g.state == after
    copy_ = Generator(123)
    copy_.restore(g.save())
    assert copy_ == g


def test_restore_needs_three_words():
    g = Generator(1)
    for words in [(1, 2), (1, 2, 3, 4), []]:
        with pytest.raises(ValueError):
            g.restore(words)
    assert g.save() == Generator(1).save()


@pytest.mark.parametrize("how", ["copy", "deepcopy"] + ["pickle%d" % p for p in range(pickle.HIGHEST_PROTOCOL + 1)])
def test_copies_keep_the_exact_position(how):
    g = Generator(2**32 - 2, 663608939)
    g.random(1234)
    if how == "copy":
        c = copy.copy(g)
    elif how == "deepcopy":
        c = copy.deepcopy(g)
    else:
        c = pickle.loads(pickle.dumps(g, protocol=int(how[6:])))
    assert c == g and c is not g
    assert np.array_equal(c.random(777), g.random(777))
    c.next()
    assert c != g
    c.restart()
    g.restart()
    assert c == g


def test_properties_read_only_and_not_hashable():
    g = Generator(1)
    for name in ("state", "seed_value", "multiplier"):
        with pytest.raises(AttributeError):
            setattr(g, name, 3)
    with pytest.raises(TypeError):
        hash(g)
    assert repr(g) == "lehmer_rng.Generator(multiplier=663608941, seed=1, state=1)"


@pytest.mark.parametrize("call", [
    lambda g: g.restore({DEFAULT_MULTIPLIER, 1, 3}),        # a set has no order of its own
    lambda g: g.restore(frozenset((5, 1, 3))),
    lambda g: g.restore({0: 5, 1: 1, 2: 3}),                 # its keys, not its values
    lambda g: g.restore((5, 1, 2**32)),
    lambda g: g.__setstate__({5, 1, 3}),
    lambda g: g.__setstate__((5, 1)),
    lambda g: g.__init__(-1),
    lambda g: g.__init__(3, 2**32),
    lambda g: g.__init__(2.0, 5),
    lambda g: g.seed(2**32),
    lambda g: g.set_multiplier(-5),
], ids=["set", "frozenset", "dict", "word", "setstate-set", "setstate-two", "init-seed",
        "init-multiplier", "init-float", "seed", "multiplier"])
def test_refused_calls_change_nothing(call):
    g = Generator(2**31 + 7, 65539)
    g.random(99)
    before = g.save()
    with pytest.raises((TypeError, ValueError)):
        call(g)
    assert g.save() == before


class Derived(Generator):
    """A subclass with attributes of its own, for the copies."""


@pytest.mark.parametrize("how", ["copy", "deepcopy", "pickle"])
def test_copies_of_a_subclass_keep_its_type(how):
    g = Derived(12345)
    g.random(10)
    g.label = ["blocks", 3]
    c = {"copy": copy.copy, "deepcopy": copy.deepcopy,
         "pickle": lambda x: pickle.loads(pickle.dumps(x))}[how](g)
    assert type(c) is Derived and c == g and c.label == g.label
    assert (c.label is g.label) == (how == "copy")
    assert np.array_equal(c.random(5), g.random(5))
    plain = pickle.loads(pickle.dumps(Derived(3)))
    assert type(plain) is Derived and plain == Generator(3)


REACHABLE = [(DEFAULT_MULTIPLIER, 31, 0x9E3779B9), (65539, 1, 2**32 - 1), (2**32 - 3, 2**32 - 1, 1),
             (DEFAULT_MULTIPLIER, 0, 0), (3, 0, 0)]
UNREACHABLE = [
    (0, 0, 0),                                  # a zero-filled checkpoint
    (DEFAULT_MULTIPLIER, 31, 0x9E3779B8), (DEFAULT_MULTIPLIER, 31, 0), (DEFAULT_MULTIPLIER, 31, 2**31),
    (DEFAULT_MULTIPLIER, 0, 1),                 # odd state, seed 0
    (DEFAULT_MULTIPLIER, 4, 5), (DEFAULT_MULTIPLIER, 2**31, 2**31),
    (663608944, 31, 33), (1, 1, 1), (7, 0, 0),  # multipliers of neither class
]


def test_checked_restore_takes_only_reachable_words():
    g = Generator(5, 65541)
    g.skip(12)
    start = g.save()
    for words in REACHABLE:
        c = Generator(3)
        c.restore(list(words), check=True)
        assert c.save() == words
    for words in UNREACHABLE:
        with pytest.raises(ValueError, match="no state of a generator"):
            g.restore(words, check=True)
        assert g.save() == start
        g.restore(words)                        # unchecked, as before: any words
        assert g.save()[1:] == words[1:]
        g.restore(start, check=True)
    # What the generator leaves is taken back, seeded or not.
    for h in (Generator(), Generator(1000), Generator(2**32 - 2, 0xFFFFFFF3)):
        h.random(37)
        h.skip(-987654321)
        Generator().restore(h.save(), check=True)
    with pytest.raises(TypeError):
        g.restore({5, 1, 3}, check=True)


def test_long_fills_let_other_threads_run(process_wide):
    # A long fill runs without the GIL: another thread sees its array half
    # written. No normal is 0.0 (U is never 1/2).
    lehmer_rng.seed(1)
    for fill in (Generator(1).normal, lehmer_rng.normal):
        out = np.zeros(2**23)
        worker = threading.Thread(target=fill, kwargs={"out": out})
        half_written = False
        worker.start()
        while worker.is_alive() and not half_written:
            half_written = out[0] != 0.0 and out[-1] == 0.0
        worker.join()
        assert half_written and out[-1] != 0.0


@pytest.mark.parametrize("shared", ["generator", "process-wide"])
def test_calls_from_several_threads_never_overlap(shared, process_wide):
    # Threads share one generator with long fills, short fills, single values
    # and reads: each call takes its own run of the sequence, whole, and the
    # runs tile the sequence without a gap.
    seed, threads, rounds = 99, 4, 40
    g = Generator(seed)
    lehmer_rng.seed(seed)
    states = g.states if shared == "generator" else lehmer_rng.states
    runs = [[] for _ in range(threads)]

    def work(k):
        for i in range(rounds):
            runs[k].append(states(5000 + 100 * k + i))
            runs[k].append(states(7))
            runs[k].append(np.array([states()], dtype=np.uint32))
            assert (g.save() if shared == "generator" else lehmer_rng.save())[0] == DEFAULT_MULTIPLIER

    with concurrent.futures.ThreadPoolExecutor(threads) as pool:
        for done in [pool.submit(work, k) for k in range(threads)]:
            done.result()
    all_runs = [r for k in range(threads) for r in runs[k]]
    total = sum(r.size for r in all_runs)
    sequence = Generator(seed).states(total)
    where = {int(x): i for i, x in enumerate(sequence)}
    starts = sorted((where[int(r[0])], r.size) for r in all_runs)
    position = 0
    for start, size in starts:
        assert start == position
        position += size
    assert position == total
    for r in all_runs:
        assert np.array_equal(r, sequence[where[int(r[0])]:where[int(r[0])] + r.size])
    assert (g.state if shared == "generator" else lehmer_rng.get_state()) == sequence[-1]
