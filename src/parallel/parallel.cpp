// The parallel fills of rng/rng.h: each one the serial fill of its kind,
// split by parallel.hpp on the threads of threads.cpp. Where there are no
// threads, the fills run on the calling thread and give the same bytes.
#include "parallel/parallel.hpp"
#include "entry.hpp"

namespace rng::detail {

namespace {

// Elements per thread below which another thread costs more than it saves:
// starting one takes tens of microseconds, about what one core needs to
// write a megabyte of draws or a few ten thousand normals.
constexpr std::size_t min_words = std::size_t{1} << 17U;
constexpr std::size_t min_variates = std::size_t{1} << 14U;

}  // namespace

}  // namespace rng::detail

extern "C" {

void rng_fill_parallel_r(rng_generator* g, double* out, std::size_t n, unsigned threads) noexcept {
    rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_words, rng_fill_r);
}

void rng_fill_states_parallel_r(rng_generator* g, std::uint32_t* out, std::size_t n,
                                unsigned threads) noexcept {
    rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_words, rng_fill_states_r);
}

void rng_fill_uniform_parallel_r(rng_generator* g, double* out, std::size_t n, double a, double b,
                                 unsigned threads) noexcept {
    rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_words,
                               [a, b](rng_generator* block, double* to, std::size_t count) {
                                   rng_fill_uniform_r(block, to, count, a, b);
                               });
}

void rng_fill_exponential_parallel_r(rng_generator* g, double* out, std::size_t n,
                                     unsigned threads) noexcept {
    rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_variates,
                               rng_fill_exponential_r);
}

void rng_fill_normal_parallel_r(rng_generator* g, double* out, std::size_t n,
                                unsigned threads) noexcept {
    rng::detail::fill_parallel(g, out, n, threads, rng::detail::min_variates, rng_fill_normal_r);
}

// The process-wide forms: each is its _r form on the process-wide generator.

void rng_fill_parallel(double* out, std::size_t n, unsigned threads) noexcept {
    rng_fill_parallel_r(rng::detail::process_wide(), out, n, threads);
}

void rng_fill_states_parallel(std::uint32_t* out, std::size_t n, unsigned threads) noexcept {
    rng_fill_states_parallel_r(rng::detail::process_wide(), out, n, threads);
}

void rng_fill_uniform_parallel(double* out, std::size_t n, double a, double b,
                               unsigned threads) noexcept {
    rng_fill_uniform_parallel_r(rng::detail::process_wide(), out, n, a, b, threads);
}

void rng_fill_exponential_parallel(double* out, std::size_t n, unsigned threads) noexcept {
    rng_fill_exponential_parallel_r(rng::detail::process_wide(), out, n, threads);
}

void rng_fill_normal_parallel(double* out, std::size_t n, unsigned threads) noexcept {
    rng_fill_normal_parallel_r(rng::detail::process_wide(), out, n, threads);
}

}  // extern "C"
