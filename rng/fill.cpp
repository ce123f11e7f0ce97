// The portable path of fill and the choice of path, made once per process.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "rng/fill.hpp"

namespace rng::detail {

std::uint32_t fill_portable(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept {
    // Lane j holds the state of draw i + j; all lanes advance by a^lanes at once.
    // They are independent, so the loops over j become vector code.
    constexpr std::size_t lanes = 16;
    std::size_t i = 0;
    if (n >= lanes) {
        std::uint32_t lane[lanes];
        const std::uint32_t advance = start_lanes(lane, x, a);
        for (; n - i >= lanes; i += lanes) {
            x = lane[lanes - 1];
            for (std::size_t j = 0; j < lanes; ++j) {
                // Through a 64-bit integer: the conversion that vectorises best.
                out[i + j] = static_cast<double>(std::uint64_t{lane[j]}) * SCALE;
                lane[j] = step(lane[j], advance);
            }
        }
    }
    return fill_serial(out, i, n, x, a);
}

namespace {

using fill_function = std::uint32_t (*)(double*, std::size_t, std::uint32_t,
                                        std::uint32_t) noexcept;

struct fill_path {
    fill_function function;
    const char* name;
};

const fill_path portable_path{fill_portable, "portable"};
#ifdef RNG_HAVE_FILL_AVX2
const fill_path avx2_path{fill_avx2, "avx2"};
#endif
#ifdef RNG_HAVE_FILL_NEON
const fill_path neon_path{fill_neon, "neon"};
#endif

const fill_path* choose_path() noexcept {
    const char* forced = std::getenv("RNG_FILL");
    if (forced != nullptr && std::strcmp(forced, "portable") == 0) {
        return &portable_path;
    }
#ifdef RNG_HAVE_FILL_AVX2
    // The first fill may run before main (in a static initialiser), before
    // GCC has set up its processor feature data.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return &avx2_path;
    }
#endif
#ifdef RNG_HAVE_FILL_NEON
    return &neon_path;
#else
    return &portable_path;
#endif
}

// Chosen on first use. Threads that race there all choose the same path, so a
// plain atomic suffices (no lock, and no C++ runtime for a C program to link).
std::atomic<const fill_path*> chosen{nullptr};

const fill_path& chosen_path() noexcept {
    const fill_path* path = chosen.load(std::memory_order_acquire);
    if (path == nullptr) {
        path = choose_path();
        chosen.store(path, std::memory_order_release);
    }
    return *path;
}

}  // namespace

std::uint32_t fill(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept {
    return chosen_path().function(out, n, x, a);
}

}  // namespace rng::detail

extern "C" const char* rng_fill_path() noexcept { return rng::detail::chosen_path().name; }
