// The choice of fill path, made once per process.
#include "arithmetic.hpp"

#include <atomic>
#include <cstdlib>

#include "fill/fill.hpp"
#include "rounding.hpp"

namespace rng::detail {

namespace {

struct fill_path {
    fill_function function;
    const char* name;
    fill_states_function states;
    variate_kernel normal;
    variate_kernel exponential;
    fill_function streaming;
    fill_states_function states_streaming;
    stream_copy_function copy;
    std::uint32_t (*uniform)(double*, std::size_t, std::uint32_t, std::uint32_t,
                             const uniform_lanes&) noexcept;
    std::uint32_t (*below)(std::uint32_t*, std::size_t, std::uint32_t, std::uint32_t, std::uint32_t,
                           std::uint32_t) noexcept;
};

const fill_path portable_path{fill_portable, "portable",    fill_states_portable, nullptr,
                              nullptr,       fill_portable, fill_states_portable, nullptr,
                              nullptr,       nullptr};
#ifdef RNG_HAVE_FILL_AVX2
const fill_path avx2_path{fill_avx2,
                          "avx2",
                          fill_states_avx2,
                          normal_avx2,
                          exponential_avx2,
                          fill_streaming_avx2,
                          fill_states_streaming_avx2,
                          stream_copy_avx2,
                          uniform_avx2,
                          below_avx2};
// The AVX2 path with the draws and the states in 512-bit stores.
const fill_path avx512_path{fill_avx512,
                            "avx512",
                            fill_states_avx512,
                            normal_avx2,
                            exponential_avx2,
                            fill_streaming_avx512,
                            fill_states_streaming_avx512,
                            stream_copy_avx2,
                            uniform_avx2,
                            below_avx2};
#endif
#ifdef RNG_HAVE_FILL_NEON
const fill_path neon_path{fill_neon,        "neon",    fill_states_neon, normal_neon,
                          exponential_neon, fill_neon, fill_states_neon, nullptr,
                          nullptr,          nullptr};
#endif

#ifdef RNG_HAVE_FILL_AVX2
bool has_avx2() noexcept {
    // The first fill may run before main (in a static initialiser), before
    // GCC has set up its processor feature data.
    __builtin_cpu_init();
    return static_cast<bool>(__builtin_cpu_supports("avx2"));  // int for GCC, bool for clang
}

// AVX-512F where the system saves its registers (XCR0), which
// __builtin_cpu_supports checks; the path's other kernels need AVX2.
bool has_avx512() noexcept {
    return has_avx2() && static_cast<bool>(__builtin_cpu_supports("avx512f"));
}
#endif

// The fastest path this processor has.
const fill_path* automatic_path() noexcept {
#ifdef RNG_HAVE_FILL_AVX2
    if (has_avx512()) {
        return &avx512_path;
    }
    if (has_avx2()) {
        return &avx2_path;
    }
#endif
#ifdef RNG_HAVE_FILL_NEON
    return &neon_path;
#else
    return &portable_path;
#endif
}

// Whether value is the path's name in any mix of ASCII cases (no locale).
bool names(const char* value, const fill_path& path) noexcept {
    const char* name = path.name;
    for (; *value != '\0' && *name != '\0'; ++value, ++name) {
        const char c =
            (*value >= 'A' && *value <= 'Z') ? static_cast<char>(*value - 'A' + 'a') : *value;
        if (c != *name) {
            return false;
        }
    }
    return *value == '\0' && *name == '\0';
}

// RNG_FILL names a path to force, in any case: "portable", or a vector path
// this processor has. Anything else (another word, a path it lacks, an empty
// value) leaves the automatic choice, without a word: the library never writes
// to stderr.
const fill_path* choose_path() noexcept {
    const char* forced = std::getenv("RNG_FILL");
    if (forced == nullptr) {
        return automatic_path();
    }
    if (names(forced, portable_path)) {
        return &portable_path;
    }
#ifdef RNG_HAVE_FILL_AVX2
    if (names(forced, avx2_path) && has_avx2()) {
        return &avx2_path;
    }
    if (names(forced, avx512_path) && has_avx512()) {
        return &avx512_path;
    }
#endif
#ifdef RNG_HAVE_FILL_NEON
    if (names(forced, neon_path)) {
        return &neon_path;
    }
#endif
    return automatic_path();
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

std::uint32_t fill_states(std::uint32_t* out, std::size_t n, std::uint32_t x,
                          std::uint32_t a) noexcept {
    return chosen_path().states(out, n, x, a);
}

std::uint32_t fill_streaming(double* out, std::size_t n, std::uint32_t x,
                             std::uint32_t a) noexcept {
    return chosen_path().streaming(out, n, x, a);
}

std::uint32_t fill_states_streaming(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                    std::uint32_t a) noexcept {
    return chosen_path().states_streaming(out, n, x, a);
}

stream_copy_function stream_copy() noexcept { return chosen_path().copy; }

bool fill_uniform_vector(rng_generator* g, double* out, std::size_t n,
                         const uniform_lanes& u) noexcept {
    const fill_path& path = chosen_path();
    if (path.uniform == nullptr) {
        return false;
    }
    g->state_ = path.uniform(out, n, g->state_, g->multiplier_, u);
    return true;
}

bool fill_below_vector(rng_generator* g, std::uint32_t* out, std::size_t n, std::uint32_t bound,
                       std::uint32_t threshold) noexcept {
    const fill_path& path = chosen_path();
    if (path.below == nullptr) {
        return false;
    }
    g->state_ = path.below(out, n, g->state_, g->multiplier_, bound, threshold);
    return true;
}

variate_kernel normal_kernel() noexcept { return chosen_path().normal; }

variate_kernel exponential_kernel() noexcept { return chosen_path().exponential; }

bool fill_by_kernel(rng_generator* g, double* out, std::size_t n, variate_kernel kernel) noexcept {
    if (kernel == nullptr) {
        return false;
    }
    constexpr std::size_t block = 2048;  // states on the stack, in the first-level cache
    std::uint32_t states[block];
    const fill_states_function next_states = chosen_path().states;
    for (std::size_t done = 0; done < n;) {
        const std::size_t count = n - done < block ? n - done : block;
        g->state_ = next_states(states, count, g->state_, g->multiplier_);
        kernel(states, out + done, count);
        done += count;
    }
    return true;
}

#if RNG_STATIC_ROUNDING
std::atomic<int> static_rounding_state{-1};

void decide_static_rounding() noexcept {
    // __builtin_cpu_supports sees AVX-512F only where the system saves its
    // registers (XCR0), as it must for the EVEX instructions to run.
    __builtin_cpu_init();
    const bool has = static_cast<bool>(__builtin_cpu_supports("avx512f"));
    static_rounding_state.store(has && &chosen_path() != &portable_path ? 1 : 0,
                                std::memory_order_relaxed);
}
#endif

}  // namespace rng::detail

extern "C" const char* rng_fill_path() noexcept { return rng::detail::chosen_path().name; }
