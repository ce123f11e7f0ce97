# cython: language_level=3, boundscheck=False, wraparound=False
"""The extension over the library: every draw, state and skip below is a call
of the library's C interface (rng/rng.h), compiled from the same sources."""

from libc.stdint cimport int64_t, uint32_t, uint64_t

cimport numpy as cnp
from cpython.pythread cimport (NOWAIT_LOCK, WAIT_LOCK, PyThread_acquire_lock, PyThread_allocate_lock,
                               PyThread_free_lock, PyThread_release_lock, PyThread_type_lock)
from numpy.random cimport bitgen_t
from numpy.random.bit_generator cimport BitGenerator as _NumpyBitGenerator

import copyreg
import operator
import os
from copy import deepcopy
from collections.abc import Mapping, Set

import numpy as np
from numpy.random.bit_generator import SeedlessSequence

cnp.import_array()

# The module is C++, for rng::generator and its inline next() in the
# BitGenerator's callbacks, which numpy calls once per output.
cdef extern from "<array>" nogil:
    cdef cppclass words3 "std::array<std::uint32_t, 3>":
        uint32_t& operator[](size_t)

cdef extern from "rng/rng.hpp" namespace "rng" nogil:
    cdef cppclass generator:
        generator()
        void seed(uint32_t s)
        double next()
        void set_multiplier(uint32_t a)
        uint32_t get_state()
        void skip(int64_t n)
        words3 save()
        void restore(const words3& saved)

cdef extern from "rng/rng.h" nogil:
    const uint32_t C_DEFAULT_MULTIPLIER "DEFAULT_MULTIPLIER"
    const double C_SCALE "SCALE"
    const int C_RNG_VERSION "RNG_VERSION"

    ctypedef struct rng_generator:
        pass

    void rng_seed(uint32_t s)
    double rng_next()
    void rng_restart()
    void rng_set_multiplier(uint32_t a)
    uint32_t rng_get_state()
    uint32_t rng_get_seed()
    uint32_t rng_get_multiplier()
    void rng_fill(double* out, size_t n)
    void rng_fill_states(uint32_t* out, size_t n)
    const char* rng_fill_path()
    void rng_skip(int64_t n)
    void rng_save(uint32_t* out)
    void rng_restore(const uint32_t* words)
    int rng_restore_checked(const uint32_t* words)
    uint32_t rng_version()

    void rng_init_r(rng_generator* g)
    void rng_seed_r(rng_generator* g, uint32_t s)
    double rng_next_r(rng_generator* g)
    void rng_restart_r(rng_generator* g)
    void rng_set_multiplier_r(rng_generator* g, uint32_t a)
    uint32_t rng_get_state_r(const rng_generator* g)
    uint32_t rng_get_seed_r(const rng_generator* g)
    uint32_t rng_get_multiplier_r(const rng_generator* g)
    void rng_fill_r(rng_generator* g, double* out, size_t n)
    void rng_fill_states_r(rng_generator* g, uint32_t* out, size_t n)
    void rng_skip_r(rng_generator* g, int64_t n)
    void rng_save_r(const rng_generator* g, uint32_t* out)
    void rng_restore_r(rng_generator* g, const uint32_t* words)
    int rng_restore_checked_r(rng_generator* g, const uint32_t* words)

    uint32_t rng_below(uint32_t n)
    double rng_uniform(double a, double b)
    double rng_exponential()
    double rng_normal()
    void rng_shuffle(void* base, size_t count, size_t size)
    void rng_fill_below(uint32_t* out, size_t n, uint32_t bound)
    void rng_fill_uniform(double* out, size_t n, double a, double b)
    void rng_fill_exponential(double* out, size_t n)
    void rng_fill_normal(double* out, size_t n)
    void rng_fill_parallel(double* out, size_t n, unsigned threads)
    void rng_fill_states_parallel(uint32_t* out, size_t n, unsigned threads)
    void rng_fill_uniform_parallel(double* out, size_t n, double a, double b, unsigned threads)
    void rng_fill_exponential_parallel(double* out, size_t n, unsigned threads)
    void rng_fill_normal_parallel(double* out, size_t n, unsigned threads)

    uint32_t rng_below_r(rng_generator* g, uint32_t n)
    double rng_uniform_r(rng_generator* g, double a, double b)
    double rng_exponential_r(rng_generator* g)
    double rng_normal_r(rng_generator* g)
    void rng_shuffle_r(rng_generator* g, void* base, size_t count, size_t size)
    void rng_fill_below_r(rng_generator* g, uint32_t* out, size_t n, uint32_t bound)
    void rng_fill_uniform_r(rng_generator* g, double* out, size_t n, double a, double b)
    void rng_fill_exponential_r(rng_generator* g, double* out, size_t n)
    void rng_fill_normal_r(rng_generator* g, double* out, size_t n)
    void rng_fill_parallel_r(rng_generator* g, double* out, size_t n, unsigned threads)
    void rng_fill_states_parallel_r(rng_generator* g, uint32_t* out, size_t n, unsigned threads)
    void rng_fill_uniform_parallel_r(rng_generator* g, double* out, size_t n, double a, double b,
                                     unsigned threads)
    void rng_fill_exponential_parallel_r(rng_generator* g, double* out, size_t n, unsigned threads)
    void rng_fill_normal_parallel_r(rng_generator* g, double* out, size_t n, unsigned threads)

DEFAULT_MULTIPLIER = C_DEFAULT_MULTIPLIER
SCALE = C_SCALE
PERIOD = 1 << 30
__version__ = "%d.%d.%d" % (C_RNG_VERSION // 10000, C_RNG_VERSION // 100 % 100, C_RNG_VERSION % 100)

# The package's names (lehmer_rng/__init__.py exports these): a new function
# of the process-wide generator is added here. next stays out, so that a star
# import does not hide the builtin next (the package still has it).
__all__ = [
    "DEFAULT_MULTIPLIER", "PERIOD", "SCALE", "BitGenerator", "Generator",
    "below", "exponential", "fill", "fill_path", "get_multiplier", "get_seed", "get_state",
    "library_version", "normal", "restart", "restore", "save", "seed", "set_multiplier",
    "shuffle", "skip", "states", "uniform",
]

# ---- Arguments ---------------------------------------------------------------

cdef uint32_t _word(object value, str name) except? 0:
    """value as a generator word: an int in [0, 2**32) (TypeError, ValueError)."""
    cdef object v = operator.index(value)
    if v < 0 or v >= 0x100000000:
        raise ValueError("%s must be in [0, 2**32), got %d" % (name, v))
    return <uint32_t>v


cdef int64_t _steps(object n) except? -1:
    """Any int n reduced modulo the period 2**30 (the powers of every odd
    multiplier repeat with it), so that no value overflows."""
    return <int64_t>(operator.index(n) % PERIOD)


cdef tuple _words(object words):
    """Three generator words from any ordered sequence of three ints; a set or
    a mapping, whose order is not the words', is a TypeError."""
    if isinstance(words, (Set, Mapping)):
        raise TypeError("a checkpoint is an ordered sequence of three words (multiplier, seed, state), "
                        "not a %s" % type(words).__name__)
    cdef list items = list(words)
    if len(items) != 3:
        raise ValueError("a checkpoint is three words (multiplier, seed, state), got %d" % len(items))
    return (_word(items[0], "multiplier"), _word(items[1], "seed"), _word(items[2], "state"))


cdef str _unreachable(tuple words):
    return ("(multiplier, seed, state) = (%d, %d, %d) is no state of a generator: a checked restore "
            "takes a multiplier of 3 or 5 modulo 8 with an odd seed and an odd state, or with seed "
            "and state 0" % words)


cdef tuple _shape(object size):
    try:
        return (operator.index(size),)
    except TypeError:
        return tuple(operator.index(n) for n in size)


cdef cnp.ndarray _output(object size, object out, int typenum):
    """The array to fill: out, checked before anything is written, or a new
    array of the given size (typenum NPY_DOUBLE or NPY_UINT32)."""
    cdef cnp.ndarray array
    cdef cnp.npy_intp length
    if out is None:
        if type(size) is int and 0 <= <object>size < 2**62:
            length = size
            return <cnp.ndarray>cnp.PyArray_EMPTY(1, &length, typenum, 0)
        return np.empty(size, dtype=np.float64 if typenum == cnp.NPY_DOUBLE else np.uint32)
    if not isinstance(out, np.ndarray):
        raise TypeError("out must be a numpy.ndarray, not %s" % type(out).__name__)
    array = <cnp.ndarray>out
    if cnp.PyArray_TYPE(array) != typenum or not cnp.PyArray_ISNOTSWAPPED(array):
        raise TypeError("out must have dtype %s in native byte order, not %s"
                        % ("float64" if typenum == cnp.NPY_DOUBLE else "uint32", array.dtype.str))
    if not cnp.PyArray_IS_C_CONTIGUOUS(array):
        raise ValueError("out must be C-contiguous")
    if not cnp.PyArray_ISWRITEABLE(array):
        raise ValueError("out must be writeable")
    if not cnp.PyArray_ISALIGNED(array):
        raise ValueError("out must be aligned for its dtype")
    if size is not None and _shape(size) != out.shape:
        raise ValueError("size %r does not match out.shape %r" % (size, out.shape))
    return array

# ---- One generator from several threads ------------------------------------
#
# Each generator, and the process-wide one, has a guard. A fill of at least
# _NOGIL_MIN values takes the guard's lock and runs without the GIL, marked
# busy; every other call on that generator runs with the GIL held and, while
# a fill is busy, first waits for the lock. So calls from several threads
# never overlap on one generator, as when every call held the GIL, while
# fills of different generators, or of slices of one array by generators of
# their own, run on several cores. Shorter fills keep the GIL: releasing it
# costs more than they take.

cdef struct Guard:
    PyThread_type_lock lock
    int busy  # read and written with the GIL held

DEF _NOGIL_MIN = 1024


cdef int _guard_init(Guard* guard) except -1:
    guard.busy = 0
    guard.lock = PyThread_allocate_lock()
    if guard.lock == NULL:
        raise MemoryError("no lock for a generator")
    return 0


cdef inline void _wait_idle(Guard* guard):
    # With the GIL held: returns once no fill runs on the guarded generator.
    # The fill that holds the lock clears busy before it lets go, and no other
    # can start until this thread gives the GIL back.
    if guard.busy:
        with nogil:
            PyThread_acquire_lock(guard.lock, WAIT_LOCK)
        PyThread_release_lock(guard.lock)


cdef Guard _process_wide_guard
_guard_init(&_process_wide_guard)


def _after_fork_in_child():
    # A fork copies the guard of a fill that another thread of the parent was
    # running; no thread of the child will ever let it go.
    if _process_wide_guard.busy:
        _guard_init(&_process_wide_guard)


os.register_at_fork(after_in_child=_after_fork_in_child)

# ---- Variates: one fill helper for every kind, for a generator g or for the
# ---- process-wide one (g NULL) ----------------------------------------------

cdef struct Params:
    double a
    double b
    uint32_t bound
    unsigned threads  # 1: the serial fill; else its parallel form (0: every CPU the process may use)

cdef union Value:
    double real
    uint32_t word

# fill(g, out, n, params): writes n values of one kind to out, as the C fill
# of that kind does; called without the GIL.
ctypedef void (*Fill)(rng_generator* g, void* out, size_t n, const Params* p) noexcept nogil

cdef Params _NO_PARAMS
_NO_PARAMS.threads = 1


cdef void _fill_random(rng_generator* g, void* out, size_t n, const Params* p) noexcept nogil:
    if p.threads != 1:
        if g == NULL:
            rng_fill_parallel(<double*>out, n, p.threads)
        else:
            rng_fill_parallel_r(g, <double*>out, n, p.threads)
    elif g == NULL:
        rng_fill(<double*>out, n)
    else:
        rng_fill_r(g, <double*>out, n)


cdef void _fill_states(rng_generator* g, void* out, size_t n, const Params* p) noexcept nogil:
    if p.threads != 1:
        if g == NULL:
            rng_fill_states_parallel(<uint32_t*>out, n, p.threads)
        else:
            rng_fill_states_parallel_r(g, <uint32_t*>out, n, p.threads)
    elif g == NULL:
        rng_fill_states(<uint32_t*>out, n)
    else:
        rng_fill_states_r(g, <uint32_t*>out, n)


cdef void _fill_below(rng_generator* g, void* out, size_t n, const Params* p) noexcept nogil:
    if g == NULL:
        rng_fill_below(<uint32_t*>out, n, p.bound)
    else:
        rng_fill_below_r(g, <uint32_t*>out, n, p.bound)


cdef void _fill_uniform(rng_generator* g, void* out, size_t n, const Params* p) noexcept nogil:
    if p.threads != 1:
        if g == NULL:
            rng_fill_uniform_parallel(<double*>out, n, p.a, p.b, p.threads)
        else:
            rng_fill_uniform_parallel_r(g, <double*>out, n, p.a, p.b, p.threads)
    elif g == NULL:
        rng_fill_uniform(<double*>out, n, p.a, p.b)
    else:
        rng_fill_uniform_r(g, <double*>out, n, p.a, p.b)


cdef void _fill_exponential(rng_generator* g, void* out, size_t n, const Params* p) noexcept nogil:
    if p.threads != 1:
        if g == NULL:
            rng_fill_exponential_parallel(<double*>out, n, p.threads)
        else:
            rng_fill_exponential_parallel_r(g, <double*>out, n, p.threads)
    elif g == NULL:
        rng_fill_exponential(<double*>out, n)
    else:
        rng_fill_exponential_r(g, <double*>out, n)


cdef void _fill_normal(rng_generator* g, void* out, size_t n, const Params* p) noexcept nogil:
    if p.threads != 1:
        if g == NULL:
            rng_fill_normal_parallel(<double*>out, n, p.threads)
        else:
            rng_fill_normal_parallel_r(g, <double*>out, n, p.threads)
    elif g == NULL:
        rng_fill_normal(<double*>out, n)
    else:
        rng_fill_normal_r(g, <double*>out, n)


cdef object _variate(Guard* guard, rng_generator* g, Fill fill, int typenum, Params params,
                     object size, object out):
    """The one path of every variate: size None and out None give one value
    (a float, or an int for NPY_UINT32), else the array of _output, filled in
    C order; a long fill runs without the GIL."""
    cdef Value one
    cdef cnp.ndarray array
    cdef size_t n
    cdef void* data
    if size is None and out is None:
        _wait_idle(guard)
        fill(g, &one, 1, &params)
        return one.real if typenum == cnp.NPY_DOUBLE else one.word
    array = _output(size, out, typenum)
    n = <size_t>cnp.PyArray_SIZE(array)
    data = cnp.PyArray_DATA(array)
    if n < _NOGIL_MIN:
        _wait_idle(guard)
        fill(g, data, n, &params)
        return array
    if not PyThread_acquire_lock(guard.lock, NOWAIT_LOCK):
        with nogil:
            PyThread_acquire_lock(guard.lock, WAIT_LOCK)
    guard.busy = 1
    with nogil:
        fill(g, data, n, &params)
    guard.busy = 0
    PyThread_release_lock(guard.lock)
    return array


cdef inline Params _bound(object n) except *:
    cdef Params p = _NO_PARAMS
    p.bound = _word(n, "n")
    return p


cdef inline Params _interval(double a, double b, object threads) except *:
    cdef Params p = _threads(threads)
    p.a = a
    p.b = b
    return p


cdef object _ONE = 1


cdef inline Params _threads(object threads) except *:
    """threads=: an int in [0, 2**32), the most threads a fill may use, the
    calling one among them (0: as many as the process may run on; 1, the
    default: the serial fill)."""
    cdef Params p = _NO_PARAMS
    if threads is not _ONE:
        p.threads = _word(threads, "threads")
    return p


cdef _shuffle(Guard* guard, rng_generator* g, object x):
    # The library shuffles the indices 0..n-1, and x takes their order: the
    # same order as shuffling x's elements in place, for any sequence. Every
    # refusal comes before the first step: the elements are read, and the
    # first is written back to itself, before the indices are shuffled.
    cdef list values
    if isinstance(x, np.ndarray):
        if x.ndim == 0:
            raise TypeError("shuffle needs at least one dimension")
        if not x.flags.writeable:
            raise ValueError("x must be writeable")
    elif isinstance(x, memoryview):
        if x.ndim != 1:
            raise TypeError("shuffle needs a one-dimensional memoryview, not %d dimensions" % x.ndim)
        if x.readonly:
            raise ValueError("x must be writeable")
    elif (isinstance(x, (str, bytes, tuple, range, Mapping)) or
          not (hasattr(x, "__len__") and hasattr(x, "__getitem__") and hasattr(x, "__setitem__"))):
        raise TypeError("shuffle needs a mutable sequence or a numpy array, not %s" % type(x).__name__)
    cdef size_t n = <size_t>len(x)
    if not isinstance(x, np.ndarray) and n > 0:
        values = [x[i] for i in range(n)]
        x[0] = values[0]
    cdef cnp.ndarray order = np.arange(n, dtype=np.intp)
    cdef void* data = cnp.PyArray_DATA(order)
    _wait_idle(guard)
    if g == NULL:
        rng_shuffle(data, n, sizeof(cnp.npy_intp))
    else:
        rng_shuffle_r(g, data, n, sizeof(cnp.npy_intp))
    if isinstance(x, np.ndarray):
        x[...] = x[order]
    elif isinstance(x, list):
        x[:] = [values[i] for i in order.tolist()]
    else:
        for k, i in enumerate(order.tolist()):
            x[k] = values[i]

# ---- Generators of the caller's own -----------------------------------------

cdef class Generator:
    """Generator(seed=None, multiplier=DEFAULT_MULTIPLIER)

    A generator of the caller's own, with the rules of rng::generator:

        state <- state * multiplier  (mod 2**32)      draw = state * SCALE

    seed is None: unseeded (seed 0, state 0; every draw is 0.0 until seeded).
    seed is an int in [0, 2**32): seeded as seed(seed) does, made odd.
    multiplier is an int in [0, 2**32), taken through the class rule of
    set_multiplier (3 or 5 modulo 8 kept, anything else becomes
    a - a % 8 + 5). Out-of-range words raise ValueError, non-integers
    TypeError.

    With an odd seed and a multiplier of either class the state runs through
    2**30 distinct odd words before it repeats. Every value is the library's
    own: random() is bit for bit what rng_fill_r writes, on any platform.

    Copies (copy.copy, copy.deepcopy, pickle) keep the exact position and
    continue the same sequence on their own; a subclass's copies keep its
    class and attributes. A refused call (a bad word, a checkpoint that is not
    three words) leaves the generator as it was. Two generators are equal when
    multiplier, seed and state are all equal.

    Fills of 1024 values or more release the GIL while the library fills, so
    threads with generators of their own fill in parallel. Calls on one
    generator from several threads never overlap (a lock of its own orders
    them), but the draws go to the threads in whatever order they call: give
    each thread its own generator, moved by skip() to its block.
    """

    cdef rng_generator _g
    cdef Guard _guard

    def __cinit__(self):
        rng_init_r(&self._g)
        _guard_init(&self._guard)

    def __dealloc__(self):
        if self._guard.lock != NULL:
            PyThread_free_lock(self._guard.lock)

    def __init__(self, seed=None, multiplier=C_DEFAULT_MULTIPLIER):
        # Both words are checked before anything changes: a refused call
        # leaves the generator as it was.
        cdef uint32_t a = _word(multiplier, "multiplier")
        cdef uint32_t s = 0 if seed is None else _word(seed, "seed")
        _wait_idle(&self._guard)
        rng_init_r(&self._g)
        rng_set_multiplier_r(&self._g, a)
        if seed is not None:
            rng_seed_r(&self._g, s)

    def seed(self, s):
        """seed(s): seed and state become s, or s + 1 if s is even (never
        wraps); the multiplier is kept. s is an int in [0, 2**32)."""
        cdef uint32_t word = _word(s, "seed")
        _wait_idle(&self._guard)
        rng_seed_r(&self._g, word)

    def next(self):
        """next() -> float: advances the state one step and returns the new
        state times SCALE, in (0, 1) once seeded, 0.0 before."""
        _wait_idle(&self._guard)
        return rng_next_r(&self._g)

    def random(self, size=None, out=None, threads=1):
        """random(size=None, out=None, threads=1) -> float or numpy.ndarray of float64

        The next draws, bit for bit what rng_fill_r writes and what as many
        calls of next() return; the state moves on by one step per draw.
        size None and out None: one draw, as a float. size an int or a tuple:
        a new array of that shape, filled in C order. out: an existing
        C-contiguous, writeable, aligned float64 array (native byte order),
        filled in C order and returned; size, if also given, must equal
        out.shape. An out that does not qualify raises TypeError (not an
        ndarray, other dtype) or ValueError (layout, read-only) before
        anything is written or drawn.

        threads: the most threads the fill may use, this one among them, as
        rng_fill_parallel_r (0: as many as the process may run on; a short
        array uses fewer): the same bytes and the same final state for every
        count. An int in [0, 2**32); 1, the default, fills on this thread.
        """
        return _variate(&self._guard, &self._g, _fill_random, cnp.NPY_DOUBLE, _threads(threads), size, out)

    def states(self, size=None, out=None, threads=1):
        """states(size=None, out=None) -> int or numpy.ndarray of uint32

        The raw states of the next draws, as rng_fill_states_r writes them:
        element k is the state whose draw random() would give at the same
        place (draw = state * SCALE). The state moves on by one step per
        element. size, out and threads as for random(), with dtype uint32.
        """
        return _variate(&self._guard, &self._g, _fill_states, cnp.NPY_UINT32, _threads(threads), size, out)

    def below(self, n, size=None, out=None):
        """below(n, size=None, out=None) -> int or numpy.ndarray of uint32

        An integer in [0, n), as rng_below_r: without bias for every n from 1
        to 2**30 (Lemire's multiply-and-reject on the 30 bits of a state that
        vary); one step, plus one per rejected state (fewer than 2 on
        average). n == 0 gives 0, as n == 1 does. n above 2**30: one step,
        2**30 distinct values spread evenly over [0, n). n is an int in
        [0, 2**32). size and out as for random(), with dtype uint32; an array
        holds what as many calls give (docs/variates.md).
        """
        return _variate(&self._guard, &self._g, _fill_below, cnp.NPY_UINT32, _bound(n), size, out)

    def uniform(self, double a, double b, size=None, out=None, threads=1):
        """uniform(a, b, size=None, out=None) -> float or numpy.ndarray of float64

        a + (b - a) * U, as rng_uniform_r: in [a, b) for every finite a < b,
        also where b - a overflows; never b, inf or NaN. a == b gives a;
        a > b gives values in (b, a]; a NaN or infinite bound gives NaN. One
        step per value. size, out and threads as for random().
        """
        return _variate(&self._guard, &self._g, _fill_uniform, cnp.NPY_DOUBLE, _interval(a, b, threads), size,
                        out)

    def exponential(self, size=None, out=None, threads=1):
        """exponential(size=None, out=None) -> float or numpy.ndarray of float64

        -ln(1 - U), as rng_exponential_r: mean 1, in [4.66e-10, 21.4876],
        increasing in the state's word, computed with the library's own log.
        One step per value, so value k is at draw k. size, out and threads as
        for random().
        """
        return _variate(&self._guard, &self._g, _fill_exponential, cnp.NPY_DOUBLE, _threads(threads), size, out)

    def normal(self, size=None, out=None, threads=1):
        """normal(size=None, out=None) -> float or numpy.ndarray of float64

        The inverse of the standard normal distribution function at U, as
        rng_normal_r: mean 0, standard deviation 1, |z| at most 6.1208. One
        step per value, so value k is at draw k. size, out and threads as for
        random().
        """
        return _variate(&self._guard, &self._g, _fill_normal, cnp.NPY_DOUBLE, _threads(threads), size, out)

    def shuffle(self, x):
        """shuffle(x): puts the elements of x in a random order, in place, as
        rng_shuffle_r does (Fisher-Yates: for i = n - 1 down to 1, element i
        swaps with element below(i + 1); n - 1 calls of below). x is a mutable
        sequence or a writeable numpy array, shuffled along its first axis;
        anything else raises TypeError (ValueError if read-only) before a
        step is taken.
        """
        _shuffle(&self._guard, &self._g, x)

    def skip(self, n):
        """skip(n): moves the state as n draws would, in O(log n) steps of
        arithmetic. n is any int: negative goes back; it is taken modulo the
        period 2**30, so no value overflows. Seed and multiplier are kept; an
        unseeded state 0 stays 0."""
        cdef int64_t steps = _steps(n)
        _wait_idle(&self._guard)
        rng_skip_r(&self._g, steps)

    def restart(self):
        """restart(): seeds again with the stored seed, so the following draws
        repeat the sequence from its start (seed 1 if never seeded)."""
        _wait_idle(&self._guard)
        rng_restart_r(&self._g)

    def set_multiplier(self, a):
        """set_multiplier(a): uses a if a % 8 is 3 or 5, else a - a % 8 + 5
        (never wraps); state and seed are kept. a is an int in [0, 2**32)."""
        cdef uint32_t word = _word(a, "multiplier")
        _wait_idle(&self._guard)
        rng_set_multiplier_r(&self._g, word)

    @property
    def state(self):
        """The current state (int in [0, 2**32)); read-only."""
        _wait_idle(&self._guard)
        return rng_get_state_r(&self._g)

    @property
    def seed_value(self):
        """The stored seed: odd once seeded, 0 before; read-only."""
        _wait_idle(&self._guard)
        return rng_get_seed_r(&self._g)

    @property
    def multiplier(self):
        """The multiplier in force, always 3 or 5 modulo 8; read-only."""
        _wait_idle(&self._guard)
        return rng_get_multiplier_r(&self._g)

    def save(self):
        """save() -> (multiplier, seed, state): the three words of rng_save_r,
        a checkpoint for restore()."""
        cdef uint32_t w[3]
        _wait_idle(&self._guard)
        rng_save_r(&self._g, w)
        return (w[0], w[1], w[2])

    def restore(self, words, check=False):
        """restore(words, check=False): words is any ordered sequence of three
        ints (multiplier, seed, state), each in [0, 2**32); a set or a mapping
        is refused with TypeError. The multiplier goes through the class rule,
        seed and state are taken exactly as given, as rng_restore_r does; a
        checkpoint from save() comes back exactly.

        check=True restores only words the interface can reach, as
        rng_restore_checked_r: a multiplier of either class (3 or 5 modulo 8)
        with an odd seed and an odd state, or with seed 0 and state 0
        (unseeded); any other words (a zero-filled or damaged checkpoint)
        raise ValueError. A refused call changes nothing."""
        cdef tuple t = _words(words)
        cdef uint32_t w[3]
        w[0] = t[0]
        w[1] = t[1]
        w[2] = t[2]
        _wait_idle(&self._guard)
        if not check:
            rng_restore_r(&self._g, w)
        elif rng_restore_checked_r(&self._g, w) != 0:
            raise ValueError(_unreachable(t))

    # Copies keep the type of a subclass, and its instance attributes.
    def __copy__(self):
        cdef Generator copy = type(self).__new__(type(self))
        _wait_idle(&self._guard)
        copy._g = self._g
        attributes = getattr(self, "__dict__", None)
        if attributes:
            copy.__dict__.update(attributes)
        return copy

    def __deepcopy__(self, memo):
        cdef Generator copy = type(self).__new__(type(self))
        _wait_idle(&self._guard)
        copy._g = self._g
        memo[id(self)] = copy
        attributes = getattr(self, "__dict__", None)
        if attributes:
            copy.__dict__.update(deepcopy(attributes, memo))
        return copy

    def __reduce__(self):
        attributes = getattr(self, "__dict__", None)
        if type(self) is Generator:
            return (Generator, (), self.save())
        return (copyreg.__newobj__, (type(self),), (self.save(), attributes) if attributes else self.save())

    def __setstate__(self, state):
        # The three words, or (words, instance attributes) for a subclass.
        if isinstance(state, tuple) and len(state) == 2 and isinstance(state[1], dict):
            self.restore(state[0])
            self.__dict__.update(state[1])
        else:
            self.restore(state)

    def __eq__(self, other):
        if not isinstance(other, Generator):
            return NotImplemented
        return self.save() == (<Generator>other).save()

    __hash__ = None

    def __repr__(self):
        m, s, x = self.save()
        return "lehmer_rng.Generator(multiplier=%d, seed=%d, state=%d)" % (m, s, x)

# ---- The process-wide generator ---------------------------------------------


def seed(s):
    """seed(s): seeds the process-wide generator with s made odd (s + 1 if s is
    even); the multiplier is kept. s is an int in [0, 2**32)."""
    cdef uint32_t word = _word(s, "seed")
    _wait_idle(&_process_wide_guard)
    rng_seed(word)


def next():
    """next() -> float: advances the process-wide generator one step and
    returns the new state times SCALE, in (0, 1) once seeded, 0.0 before."""
    _wait_idle(&_process_wide_guard)
    return rng_next()


def fill(size=None, out=None, threads=1):
    """fill(size=None, out=None, threads=1) -> float or numpy.ndarray of float64

    The next draws of the process-wide generator, bit for bit what rng_fill
    writes; size, out and threads as for Generator.random."""
    return _variate(&_process_wide_guard, NULL, _fill_random, cnp.NPY_DOUBLE, _threads(threads), size, out)


def states(size=None, out=None, threads=1):
    """states(size=None, out=None, threads=1) -> int or numpy.ndarray of uint32

    The raw states of the next draws of the process-wide generator, as
    rng_fill_states writes them; size, out and threads as for Generator.states."""
    return _variate(&_process_wide_guard, NULL, _fill_states, cnp.NPY_UINT32, _threads(threads), size, out)


def below(n, size=None, out=None):
    """below(n, size=None, out=None) -> int or numpy.ndarray of uint32: the
    process-wide generator's Generator.below, as rng_below."""
    return _variate(&_process_wide_guard, NULL, _fill_below, cnp.NPY_UINT32, _bound(n), size, out)


def uniform(double a, double b, size=None, out=None, threads=1):
    """uniform(a, b, size=None, out=None, threads=1) -> float or numpy.ndarray of
    float64: the process-wide generator's Generator.uniform, as rng_uniform."""
    return _variate(&_process_wide_guard, NULL, _fill_uniform, cnp.NPY_DOUBLE, _interval(a, b, threads), size, out)


def exponential(size=None, out=None, threads=1):
    """exponential(size=None, out=None, threads=1) -> float or numpy.ndarray of
    float64: the process-wide generator's Generator.exponential, as
    rng_exponential."""
    return _variate(&_process_wide_guard, NULL, _fill_exponential, cnp.NPY_DOUBLE, _threads(threads), size, out)


def normal(size=None, out=None, threads=1):
    """normal(size=None, out=None, threads=1) -> float or numpy.ndarray of
    float64: the process-wide generator's Generator.normal, as rng_normal."""
    return _variate(&_process_wide_guard, NULL, _fill_normal, cnp.NPY_DOUBLE, _threads(threads), size, out)


def shuffle(x):
    """shuffle(x): Generator.shuffle with the process-wide generator, as
    rng_shuffle."""
    _shuffle(&_process_wide_guard, NULL, x)


def restart():
    """restart(): seeds the process-wide generator again with its stored seed
    (1 if never seeded)."""
    _wait_idle(&_process_wide_guard)
    rng_restart()


def set_multiplier(a):
    """set_multiplier(a): the process-wide multiplier becomes a if a % 8 is 3
    or 5, else a - a % 8 + 5; state and seed are kept."""
    cdef uint32_t word = _word(a, "multiplier")
    _wait_idle(&_process_wide_guard)
    rng_set_multiplier(word)


def get_state():
    """get_state() -> int: the state of the process-wide generator."""
    _wait_idle(&_process_wide_guard)
    return rng_get_state()


def get_seed():
    """get_seed() -> int: the stored seed of the process-wide generator (odd
    once seeded, 0 before)."""
    _wait_idle(&_process_wide_guard)
    return rng_get_seed()


def get_multiplier():
    """get_multiplier() -> int: the process-wide multiplier (3 or 5 mod 8)."""
    _wait_idle(&_process_wide_guard)
    return rng_get_multiplier()


def skip(n):
    """skip(n): moves the process-wide state as n draws would; any int, taken
    modulo the period 2**30, negative goes back."""
    cdef int64_t steps = _steps(n)
    _wait_idle(&_process_wide_guard)
    rng_skip(steps)


def save():
    """save() -> (multiplier, seed, state) of the process-wide generator."""
    cdef uint32_t w[3]
    _wait_idle(&_process_wide_guard)
    rng_save(w)
    return (w[0], w[1], w[2])


def restore(words, check=False):
    """restore(words, check=False): sets the process-wide generator from
    (multiplier, seed, state), the multiplier through the class rule, as
    rng_restore does; check=True takes only words the interface can reach, as
    rng_restore_checked (ValueError otherwise, and nothing changes). words and
    check as for Generator.restore."""
    cdef tuple t = _words(words)
    cdef uint32_t w[3]
    w[0] = t[0]
    w[1] = t[1]
    w[2] = t[2]
    _wait_idle(&_process_wide_guard)
    if not check:
        rng_restore(w)
    elif rng_restore_checked(w) != 0:
        raise ValueError(_unreachable(t))


def fill_path():
    """fill_path() -> str: the code path of the fills in this process:
    "avx512", "avx2", "neon" or "portable" (RNG_FILL=portable in the
    environment at the first fill forces it); every path gives the same
    draws."""
    return rng_fill_path().decode("ascii")


def library_version():
    """library_version() -> int: rng_version() of the library compiled into
    this package, major * 10000 + minor * 100 + patch."""
    return rng_version()


# ---- numpy BitGenerator -------------------------------------------------------

cdef inline uint32_t _step_state(generator* g) nogil:
    g.next()
    return g.get_state()


cdef uint64_t _bitgen_uint64(void* st) nogil:
    cdef generator* g = <generator*>st
    cdef uint64_t r = _step_state(g) >> 16
    r = (r << 16) | (_step_state(g) >> 16)
    r = (r << 16) | (_step_state(g) >> 16)
    return (r << 16) | (_step_state(g) >> 16)


cdef uint32_t _bitgen_uint32(void* st) nogil:
    cdef generator* g = <generator*>st
    cdef uint32_t high = _step_state(g) & 0xFFFF0000U
    return high | (_step_state(g) >> 16)


cdef double _bitgen_double(void* st) nogil:
    return (<generator*>st).next()


cdef uint64_t _bitgen_raw(void* st) nogil:
    return _step_state(<generator*>st)

cdef class BitGenerator(_NumpyBitGenerator):
    """BitGenerator(seed, multiplier=DEFAULT_MULTIPLIER)

    The generator as a numpy BitGenerator, for numpy.random.Generator:

        numpy.random.Generator(lehmer_rng.BitGenerator(1)).random(n)

    equals lehmer_rng.Generator(1).random(n) bit for bit. seed and multiplier
    are generator words, with the rules of Generator; seed is required (an
    unseeded generator would give only zeros). A numpy SeedSequence is refused
    with TypeError: the 2**30 states of one cycle leave no room for the random
    offsets that seed sequences and spawn() hand out; split a sequence into
    blocks with advance() instead.

    What numpy reads, each from the next states s1, s2, ... (one step each):
      double (random):          s1 * SCALE, the library's draw
      32 bits (integers, ...):  (s1 & 0xFFFF0000) | (s2 >> 16)
      64 bits (standard_normal, ...):
                                (s1 >> 16) << 48 | (s2 >> 16) << 32
                                | (s3 >> 16) << 16 | (s4 >> 16)
      raw (random_raw):         s1
    Only the high 16 bits of a state go into the integer outputs: bit k of
    the state repeats every 2**(k-1) steps, so every output bit has a period
    of at least 2**15 steps, and none is constant. numpy's distributions over
    these outputs are numpy's own algorithms: they run at C speed but are not
    promised bit for bit across numpy versions; Generator's methods are.

    .state is a dict {'bit_generator': 'lehmer_rng.BitGenerator', 'state':
    {'multiplier': m, 'seed': s, 'state': x}} that can be read and set;
    advance(n) skips; .lock is the lock numpy's Generator takes.
    """

    cdef generator _gen

    def __init__(self, seed, multiplier=C_DEFAULT_MULTIPLIER):
        if seed is None or not isinstance(seed, (int, np.integer)):
            raise TypeError(
                "seed must be an int in [0, 2**32), not %s (seed sequences are "
                "refused: split a sequence with advance())" % type(seed).__name__)
        cdef uint32_t s = _word(seed, "seed")
        cdef uint32_t a = _word(multiplier, "multiplier")
        _NumpyBitGenerator.__init__(self, 0)
        # No seed sequence stands behind this generator: numpy's spawn and
        # generate_state refuse a seedless one.
        self._seed_seq = SeedlessSequence()
        self._gen.set_multiplier(a)
        self._gen.seed(s)
        self._bitgen.state = <void*>&self._gen
        self._bitgen.next_uint64 = &_bitgen_uint64
        self._bitgen.next_uint32 = &_bitgen_uint32
        self._bitgen.next_double = &_bitgen_double
        self._bitgen.next_raw = &_bitgen_raw

    @property
    def state(self):
        """{'bit_generator': 'lehmer_rng.BitGenerator', 'state': {'multiplier':
        m, 'seed': s, 'state': x}}, read under .lock; setting it restores
        those three words as Generator.restore does. An even state is refused
        with ValueError (seeding never gives one: from 0 every output is 0, and
        on the short cycles of even states output bits are constant)."""
        cdef words3 w
        with self.lock:
            w = self._gen.save()
        return {"bit_generator": "lehmer_rng.BitGenerator",
                "state": {"multiplier": w[0], "seed": w[1], "state": w[2]}}

    @state.setter
    def state(self, value):
        if (not isinstance(value, dict) or set(value) != {"bit_generator", "state"} or
                value["bit_generator"] != "lehmer_rng.BitGenerator"):
            raise ValueError("state must be a dict from lehmer_rng.BitGenerator.state")
        inner = value["state"]
        if not isinstance(inner, dict) or set(inner) != {"multiplier", "seed", "state"}:
            raise ValueError("state['state'] must be a dict of exactly multiplier, seed and state")
        cdef tuple t
        try:
            t = _words((inner["multiplier"], inner["seed"], inner["state"]))
        except TypeError as error:
            raise ValueError("state['state'] holds a word that is not an int: %s" % error) from None
        if t[2] % 2 == 0:
            raise ValueError("state['state'] must be odd, as every state of a seeded generator is; got %d"
                             % t[2])
        cdef words3 w
        w[0] = t[0]
        w[1] = t[1]
        w[2] = t[2]
        with self.lock:
            self._gen.restore(w)

    def advance(self, delta):
        """advance(delta) -> self: moves on as delta steps would (any int, taken
        modulo 2**30, negative goes back). A double or raw output takes one
        step, a 32-bit output two and a 64-bit output four."""
        cdef int64_t n = _steps(delta)
        with self.lock:
            self._gen.skip(n)
        return self

    def __reduce__(self):
        # The three-item form of numpy's own bit generators, which
        # numpy.random.Generator's pickling takes apart: a constructor, its
        # argument (the class, so that a subclass stays one), and the state
        # that __setstate__ (or Generator's) sets.
        return (_bit_generator_of, (type(self),), self.state)

    def __repr__(self):
        inner = self.state["state"]
        return "lehmer_rng.BitGenerator(multiplier=%d, seed=%d, state=%d)" % (
            inner["multiplier"], inner["seed"], inner["state"])


def _bit_generator_of(cls):
    """A bit generator of class cls (BitGenerator or a subclass) for its state
    to be set: the constructor that unpickling calls."""
    if not (isinstance(cls, type) and issubclass(cls, BitGenerator)):
        raise TypeError("%r is not lehmer_rng.BitGenerator or a subclass of it" % (cls,))
    cdef BitGenerator bit_generator = cls.__new__(cls)
    BitGenerator.__init__(bit_generator, 1)
    return bit_generator


def _bit_generator_from_state(state):
    # Unpickles what earlier versions pickled.
    bit_generator = BitGenerator(1)
    bit_generator.state = state
    return bit_generator
