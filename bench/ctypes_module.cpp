// Nothing of its own: the module carries the whole library (linked as a whole
// archive, or the shared library), whose interface functions Python calls
// through ctypes.
#include <cstdint>

#include "rng/rng.h"

extern "C" RNG_API std::uint32_t rng_bench_ctypes_version() noexcept { return rng_version(); }
