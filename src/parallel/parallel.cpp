// The parallel fills of rng/rng.h: each one the serial fill of its kind,
// split by parallel.hpp (those of the variates follow from their definitions,
// variates/variate.hpp). Threads are POSIX threads, started and joined within
// the call; the library needs no C++ runtime for them. Where there are none,
// the fills run on the calling thread and give the same bytes.
#include "arithmetic.hpp"

#include "entry.hpp"
#include "parallel/parallel.hpp"

#include "fill/fill.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#include <sched.h>
#include <unistd.h>
#define RNG_HAVE_PTHREADS 1
#endif

namespace rng::detail {

unsigned available_threads() noexcept {
#if defined(__linux__) && defined(CPU_COUNT)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) {
            return static_cast<unsigned>(count);
        }
    }
#endif
#if defined(RNG_HAVE_PTHREADS) && defined(_SC_NPROCESSORS_ONLN)
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (online > 0) {
        return online < static_cast<long>(max_fill_threads) ? static_cast<unsigned>(online)
                                                            : max_fill_threads;
    }
#endif
    return 1U;
}

#ifdef RNG_HAVE_PTHREADS
namespace {

struct part {
    void (*run)(void*, unsigned);
    void* context;
    unsigned k;
};

extern "C" void* run_part(void* p) {
    const part& t = *static_cast<const part*>(p);
    t.run(t.context, t.k);
    return nullptr;
}

}  // namespace
#endif

void run_on_threads(unsigned count, void (*run)(void*, unsigned), void* context) noexcept {
#ifdef RNG_HAVE_PTHREADS
    part parts[max_fill_threads];
    pthread_t ids[max_fill_threads];
    bool started[max_fill_threads];
    for (unsigned k = 1; k < count; ++k) {
        parts[k] = part{run, context, k};
        started[k] = pthread_create(&ids[k], nullptr, run_part, &parts[k]) == 0;
    }
    run(context, 0U);
    for (unsigned k = 1; k < count; ++k) {
        if (started[k]) {
            pthread_join(ids[k], nullptr);
        } else {
            run(context, k);
        }
    }
#else
    for (unsigned k = 0; k < count; ++k) {
        run(context, k);
    }
#endif
}

namespace {

// The fills of draws and states stream when the whole buffer reaches the
// streaming threshold, though each piece is below it.
bool streams(std::size_t bytes) noexcept { return bytes >= streaming_bytes; }

}  // namespace

}  // namespace rng::detail

extern "C" {

void rng_fill_parallel_r(rng_generator* g, double* out, std::size_t n, unsigned threads) noexcept {
    if (!rng::detail::streams(n * sizeof(double))) {
        rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_block_words, rng_fill_r,
                                   rng::detail::piece_bytes / sizeof(double));
        return;
    }
    rng::detail::fill_parallel(
        g, out, n, threads, rng::detail::min_block_words,
        [](rng_generator* block, double* to, std::size_t count) {
            // Each thread in the default environment, as rng_fill_r.
            rng::detail::entry(rng::detail::raises::inexact_only, [&]() noexcept {
                block->state_ =
                    rng::detail::fill_streaming(to, count, block->state_, block->multiplier_);
            });
        },
        rng::detail::piece_bytes / sizeof(double));
}

void rng_fill_states_parallel_r(rng_generator* g, std::uint32_t* out, std::size_t n,
                                unsigned threads) noexcept {
    if (!rng::detail::streams(n * sizeof(std::uint32_t))) {
        rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_block_words,
                                   rng_fill_states_r,
                                   rng::detail::piece_bytes / sizeof(std::uint32_t));
        return;
    }
    rng::detail::fill_parallel(
        g, out, n, threads, rng::detail::min_block_words,
        [](rng_generator* block, std::uint32_t* to, std::size_t count) {
            block->state_ =
                rng::detail::fill_states_streaming(to, count, block->state_, block->multiplier_);
        },
        rng::detail::piece_bytes / sizeof(std::uint32_t));
}

// The process-wide forms: each is its _r form on the process-wide generator.

void rng_fill_parallel(double* out, std::size_t n, unsigned threads) noexcept {
    rng_fill_parallel_r(rng::detail::process_wide(), out, n, threads);
}

void rng_fill_states_parallel(std::uint32_t* out, std::size_t n, unsigned threads) noexcept {
    rng_fill_states_parallel_r(rng::detail::process_wide(), out, n, threads);
}

}  // extern "C"
