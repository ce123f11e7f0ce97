"""The shared library from Python through ctypes alone: exact draws and
states from seed 1, a fill into a ctypes array equal to draw by draw, skip,
checkpoints, a generator of the caller's own and the version.

    python3 ctypes_test.py <path of liblehmer_rng.so.N> <version number>
"""
import ctypes
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
import vectors  # noqa: E402  (the known answers' reader, found above)

DEFAULT_MULTIPLIER = int(vectors.only("default_multiplier")[0])
FIRST = [vectors.find("sequence", str(DEFAULT_MULTIPLIER), "1", str(n)) for n in range(1, 6)]
FIRST_STATES = [int(r[3]) for r in FIRST]
FIRST_DRAWS = [int(r[4], 16) for r in FIRST]
STATE_10000 = int(vectors.find("sequence", str(DEFAULT_MULTIPLIER), "1", "10000")[3])
FILL_COUNT = 1001

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("ctypes_test: failed: " + what, file=sys.stderr)


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


class Generator(ctypes.Structure):
    """struct rng_generator; its fields belong to the library."""
    _fields_ = [("multiplier_", ctypes.c_uint32), ("seed_", ctypes.c_uint32),
                ("state_", ctypes.c_uint32)]


def load(path):
    lib = ctypes.CDLL(path)
    u32, f64, gen = ctypes.c_uint32, ctypes.c_double, ctypes.POINTER(Generator)
    signatures = {
        "rng_seed": (None, [u32]), "rng_next": (f64, []), "rng_restart": (None, []),
        "rng_set_multiplier": (None, [u32]), "rng_get_state": (u32, []),
        "rng_get_seed": (u32, []), "rng_get_multiplier": (u32, []),
        "rng_fill": (None, [ctypes.POINTER(f64), ctypes.c_size_t]),
        "rng_skip": (None, [ctypes.c_int64]),
        "rng_save": (None, [ctypes.POINTER(u32)]), "rng_restore": (None, [ctypes.POINTER(u32)]),
        "rng_version": (u32, []),
        "rng_init_r": (None, [gen]), "rng_seed_r": (None, [gen, u32]),
        "rng_next_r": (f64, [gen]), "rng_get_state_r": (u32, [gen]),
    }
    for name, (restype, argtypes) in signatures.items():
        function = getattr(lib, name)
        function.restype, function.argtypes = restype, argtypes
    return lib


def main():
    lib = load(sys.argv[1])
    check(lib.rng_version() == int(sys.argv[2]), "rng_version")
    check(bits(lib.rng_next()) == 0 and lib.rng_get_seed() == 0, "unseeded draw is 0.0")

    lib.rng_seed(1)
    for state, draw in zip(FIRST_STATES, FIRST_DRAWS):
        check(bits(lib.rng_next()) == draw, "draw from seed 1")
        check(lib.rng_get_state() == state, "state from seed 1")
    for given, stored in vectors.records("seed"):
        lib.rng_seed(int(given))
        check(lib.rng_get_seed() == int(stored), "seed %s is made %s" % (given, stored))

    lib.rng_seed(1)
    filled = (ctypes.c_double * FILL_COUNT)()
    lib.rng_fill(filled, FILL_COUNT)
    end_state = lib.rng_get_state()
    lib.rng_restart()
    check([bits(x) for x in filled] == [bits(lib.rng_next()) for _ in range(FILL_COUNT)],
          "fill equals draw by draw")
    check(lib.rng_get_state() == end_state, "fill leaves the state of as many draws")

    lib.rng_seed(1)
    lib.rng_skip(10000)
    check(lib.rng_get_state() == STATE_10000, "skip 10000")
    lib.rng_skip(-9999)
    check(lib.rng_get_state() == FIRST_STATES[0], "skip back")

    saved = (ctypes.c_uint32 * 3)()
    lib.rng_save(saved)
    check(list(saved) == [DEFAULT_MULTIPLIER, 1, FIRST_STATES[0]], "save")
    after = [lib.rng_next() for _ in range(3)]
    for given, used in vectors.records("multiplier"):
        lib.rng_set_multiplier(int(given))
        check(lib.rng_get_multiplier() == int(used), "multiplier class rule for " + given)
    lib.rng_restore(saved)
    check([bits(lib.rng_next()) for _ in range(3)] == [bits(x) for x in after], "restore")

    g = Generator()
    lib.rng_init_r(ctypes.byref(g))
    lib.rng_seed_r(ctypes.byref(g), 1)
    check([bits(lib.rng_next_r(ctypes.byref(g))) for _ in range(5)] == FIRST_DRAWS,
          "a generator of one's own")
    check(lib.rng_get_state_r(ctypes.byref(g)) == FIRST_STATES[4], "its state")

    if failures:
        print("ctypes_test: %d checks failed" % len(failures), file=sys.stderr)
        return 1
    print("ctypes_test: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
