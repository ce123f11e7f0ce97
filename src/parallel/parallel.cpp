// The parallel fills of rng/rng.h: each one the serial fill of its kind,
// split by parallel.hpp (those of the variates follow from their definitions,
// variates/variate.hpp). Threads are POSIX threads, started and joined within
// the call; the library needs no C++ runtime for them. Where there are none,
// the fills run on the calling thread and give the same bytes.
#include "parallel/parallel.hpp"
#include "entry.hpp"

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

namespace {

struct part {
    void (*run)(void*, unsigned);
    void* context;
    unsigned k;
};

#ifdef RNG_HAVE_PTHREADS
extern "C" void* run_part(void* p) {
    const part& t = *static_cast<const part*>(p);
    t.run(t.context, t.k);
    return nullptr;
}
#endif

}  // namespace

void run_on_threads(unsigned count, void (*run)(void*, unsigned), void* context) noexcept {
    part parts[max_fill_threads];
#ifdef RNG_HAVE_PTHREADS
    pthread_t ids[max_fill_threads];
    bool started[max_fill_threads];
#endif
    for (unsigned k = 0; k < count; ++k) {
        parts[k] = part{run, context, k};
#ifdef RNG_HAVE_PTHREADS
        started[k] = k != 0U && pthread_create(&ids[k], nullptr, run_part, &parts[k]) == 0;
#endif
    }
    run(context, 0U);
    for (unsigned k = 1; k < count; ++k) {
#ifdef RNG_HAVE_PTHREADS
        if (started[k]) {
            pthread_join(ids[k], nullptr);
            continue;
        }
#endif
        run(context, k);
    }
}

}  // namespace rng::detail

extern "C" {

void rng_fill_parallel_r(rng_generator* g, double* out, std::size_t n, unsigned threads) noexcept {
    rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_block_words, rng_fill_r);
}

void rng_fill_states_parallel_r(rng_generator* g, std::uint32_t* out, std::size_t n,
                                unsigned threads) noexcept {
    rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_block_words, rng_fill_states_r);
}

// The process-wide forms: each is its _r form on the process-wide generator.

void rng_fill_parallel(double* out, std::size_t n, unsigned threads) noexcept {
    rng_fill_parallel_r(rng::detail::process_wide(), out, n, threads);
}

void rng_fill_states_parallel(std::uint32_t* out, std::size_t n, unsigned threads) noexcept {
    rng_fill_states_parallel_r(rng::detail::process_wide(), out, n, threads);
}

}  // extern "C"
