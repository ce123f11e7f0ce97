"""The package's process-wide generator: the module functions, and that it is
the package's own, apart from any other copy of the library in the process."""
import ctypes
import os
import subprocess
import sys

import numpy as np
import pytest

import lehmer_rng
from lehmer_rng import DEFAULT_MULTIPLIER, Generator


def test_module_functions_follow_the_generator_rules(process_wide):
    lehmer_rng.restore((DEFAULT_MULTIPLIER, 0, 0))
    assert lehmer_rng.next() == 0.0 and lehmer_rng.get_state() == 0
    lehmer_rng.seed(4)
    assert (lehmer_rng.get_seed(), lehmer_rng.get_state()) == (5, 5)
    reference = Generator(4)
    assert lehmer_rng.next() == reference.next()
    assert np.array_equal(lehmer_rng.fill(1000), reference.random(1000))
    assert np.array_equal(lehmer_rng.states((3, 7)), reference.states((3, 7)))
    out = np.empty(300)
    assert lehmer_rng.fill(out=out) is out and np.array_equal(out, reference.random(300))
    lehmer_rng.skip(-(10**20))
    reference.skip(-(10**20))
    assert lehmer_rng.save() == reference.save()
    lehmer_rng.set_multiplier(8)
    assert lehmer_rng.get_multiplier() == 13 and lehmer_rng.get_seed() == 5
    lehmer_rng.restart()
    assert lehmer_rng.get_state() == 5
    with pytest.raises(TypeError):
        lehmer_rng.fill(out=np.zeros(4, dtype=np.float32))
    with pytest.raises(ValueError):
        lehmer_rng.seed(-1)
    assert lehmer_rng.save() == (13, 5, 5)


def test_version_is_the_library_version():
    major, minor, patch = (int(x) for x in lehmer_rng.__version__.split("."))
    assert lehmer_rng.library_version() == major * 10000 + minor * 100 + patch


def test_the_library_inside_is_private():
    # The extension exports its module entry point only, so its rng_* calls
    # never bind to another copy of the library in the process, nor another
    # object's calls to it.
    core = ctypes.CDLL(lehmer_rng._core.__file__)
    for name in ("rng_seed", "rng_next", "rng_fill", "rng_seed_r", "rng_fill_r"):
        with pytest.raises(AttributeError):
            getattr(core, name)


def test_apart_from_the_shared_library(process_wide):
    # The C library's process-wide generator and the package's move apart.
    path = os.environ.get("RNG_SHARED_LIBRARY")
    if not path:
        pytest.skip("RNG_SHARED_LIBRARY names no shared build of the library")
    library = ctypes.CDLL(path)
    library.rng_seed.argtypes = [ctypes.c_uint32]
    library.rng_get_state.restype = ctypes.c_uint32
    library.rng_seed(12345)
    lehmer_rng.seed(7)
    library.rng_next()
    lehmer_rng.skip(10)
    assert library.rng_get_state() == Generator(12345).states()
    assert lehmer_rng.get_state() == Generator(7).states(10)[-1]


def test_every_fill_path_gives_the_same_draws():
    # The path is chosen once per process: a second interpreter forced to the
    # portable path must write the same bytes.
    lengths = [0, 1, 3, 7, 8, 9, 31, 32, 33, 255, 1000, 65537]
    script = (
        "import hashlib, lehmer_rng\n"
        "h = hashlib.sha256()\n"
        "for n in %r:\n"
        "    h.update(lehmer_rng.Generator(n + 1, 663608939 if n %% 2 else 663608941).random(n).tobytes())\n"
        "print(lehmer_rng.fill_path(), h.hexdigest())\n" % (lengths,)
    )
    env = dict(os.environ, RNG_FILL="portable")
    path, portable = subprocess.run([sys.executable, "-c", script], env=env, check=True,
                                    capture_output=True, text=True).stdout.split()
    assert path == "portable"
    here = {}
    exec(script.replace("print(", "result = ("), {}, here)
    assert here["result"][1] == portable


def test_checked_restore(process_wide):
    lehmer_rng.seed(8)
    lehmer_rng.fill(10)
    before = lehmer_rng.save()
    for words in [(0, 0, 0), (DEFAULT_MULTIPLIER, 9, 10), (DEFAULT_MULTIPLIER, 0, 1)]:
        with pytest.raises(ValueError):
            lehmer_rng.restore(words, check=True)
        assert lehmer_rng.save() == before
    with pytest.raises(TypeError):
        lehmer_rng.restore(frozenset(before))
    assert lehmer_rng.save() == before
    lehmer_rng.restore((65539, 7, 12345), check=True)
    assert lehmer_rng.save() == (65539, 7, 12345)
    lehmer_rng.restore((65539, 7, 12346))
    assert lehmer_rng.save() == (65539, 7, 12346)


def test_a_fork_during_a_fill_leaves_the_child_a_generator(process_wide):
    # The parent forks while another of its threads fills: the child's
    # process-wide generator still answers (it does not wait for a fill that
    # no thread of the child runs).
    import threading
    lehmer_rng.seed(1)
    out = np.zeros(2**23)
    filler = threading.Thread(target=lehmer_rng.normal, kwargs={"out": out})
    filler.start()
    while out[0] == 0.0:
        pass
    child = os.fork()
    if child == 0:
        lehmer_rng.seed(3)
        os._exit(0 if lehmer_rng.next() == Generator(3).next() else 1)
    filler.join()
    for _ in range(200):
        done, status = os.waitpid(child, os.WNOHANG)
        if done:
            break
        threading.Event().wait(0.05)
    else:
        os.kill(child, 9)
        os.waitpid(child, 0)
        pytest.fail("the forked child hangs on its process-wide generator")
    assert os.waitstatus_to_exitcode(status) == 0
