import ctypes
import sys

# The library's path: /opt/lehmer_rng-shared/lib/liblehmer_rng.so.2, or the argument.
path = sys.argv[1] if len(sys.argv) > 1 else "/opt/lehmer_rng-shared/lib/liblehmer_rng.so.2"
lib = ctypes.CDLL(path)
lib.rng_seed.argtypes = [ctypes.c_uint32]
lib.rng_next.restype = ctypes.c_double
lib.rng_get_state.restype = ctypes.c_uint32
lib.rng_fill.argtypes = [ctypes.POINTER(ctypes.c_double), ctypes.c_size_t]

lib.rng_seed(1)
print(lib.rng_next(), lib.rng_get_state())  # 0.1545084968675793 663608941
draws = (ctypes.c_double * 1000)()
lib.rng_fill(draws, len(draws))             # the next 1000 draws
