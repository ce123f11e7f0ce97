// The plugin of the plugin test: a shared object that links the library and
// is loaded by dlopen, as a program loads a plugin or Python's ctypes loads a
// library.
#include <cstdint>

#include "rng/rng.h"

extern "C" {

__attribute__((visibility("default"))) double plugin_next() noexcept { return rng_next(); }

__attribute__((visibility("default"))) std::uint32_t plugin_state() noexcept {
    return rng_get_state();
}

}  // extern "C"
