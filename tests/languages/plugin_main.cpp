// A program that links the library, seeds the process-wide generator and then
// loads a plugin (a shared object linking the library too) with
// dlopen(RTLD_NOW | RTLD_LOCAL) and draws through it.
//   plugin_main <plugin> shared   the library is shared: the plugin's calls go
//                                 to the one liblehmer_rng.so of the process
//                                 and continue the program's sequence.
//   plugin_main <plugin> own      the library is the static archive, linked
//                                 into both: the program does not export its
//                                 copy, so the plugin's calls bind to the copy
//                                 inside the plugin, a generator of its own
//                                 that starts unseeded.
// Exits 0 when every check holds, 1 otherwise, 2 for wrong arguments.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "bits.hpp"
#include "rng/rng.h"
#include "vectors.hpp"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "plugin: failed: %s\n", what);
        ++failures;
    }
}

using test::bits_of;

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[2] : "";
    if (mode != "shared" && mode != "own") {
        std::fprintf(stderr, "usage: plugin_main <plugin> shared|own\n");
        return 2;
    }
    // The first state and the first two draws from seed 1.
    const vectors::record first = vectors::find("sequence", {"663608941", "1", "1"});
    const std::uint32_t first_state = first.u32(3);
    const std::uint64_t first_draw = first.hex(4);
    const std::uint64_t second_draw = vectors::find("sequence", {"663608941", "1", "2"}).hex(4);

    rng_seed(1U);
    void* const plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "plugin: %s\n", dlerror());
        return 1;
    }
    using draw_function = double (*)();
    using state_function = std::uint32_t (*)();
    // POSIX guarantees that a function address survives the trip through void*.
    const auto plugin_next = reinterpret_cast<draw_function>(dlsym(plugin, "plugin_next"));
    const auto plugin_state = reinterpret_cast<state_function>(dlsym(plugin, "plugin_state"));
    if (plugin_next == nullptr || plugin_state == nullptr) {
        std::fprintf(stderr, "plugin: %s lacks plugin_next or plugin_state\n", argv[1]);
        return 1;
    }
    if (mode == "shared") {
        check(bits_of(plugin_next()) == first_draw, "the plugin continues the program's sequence");
        check(bits_of(rng_next()) == second_draw, "the program continues after the plugin's draw");
    } else {
        check(bits_of(plugin_next()) == 0U, "the plugin's own generator is unseeded and draws 0.0");
        check(plugin_state() == 0U, "the plugin's own state stays 0");
        check(bits_of(rng_next()) == first_draw, "the plugin's draw leaves the program's alone");
        check(rng_get_state() == first_state, "the program's state is its own");
    }
    dlclose(plugin);
    if (failures != 0) {
        return 1;
    }
    std::printf("plugin %s: all checks passed\n", argv[2]);
    return 0;
}
