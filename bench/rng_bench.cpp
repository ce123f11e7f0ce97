// Cost of draws, rolls, fills and skips, against the inline recurrence (the
// limit of this design) and the standard library engines a user might pick
// instead. All in one binary, so that the ratios come from one run on one
// machine. Every benchmark reports per_draw, the time of one draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "demo/demo.hpp"
#include "rng/rng.hpp"

namespace {

constexpr benchmark::IterationCount kDrawsPerPass = 4;

void count_draws(benchmark::State& st, benchmark::IterationCount per_iteration) {
    const auto draws = static_cast<double>(st.iterations() * per_iteration);
    st.SetItemsProcessed(st.iterations() * per_iteration);
    st.counters["per_draw"] =
        benchmark::Counter(draws, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A multiplier the optimiser cannot see, as a settable multiplier is.
std::uint32_t opaque_multiplier() {
    std::uint32_t a = DEFAULT_MULTIPLIER;
    benchmark::DoNotOptimize(a);
    return a;
}

// ---- One draw at a time ------------------------------------------------------

// Four draws per pass into four accumulators, so that no floating-point
// addition chain limits the loop; `draw` is any callable returning a double.
template <class Draw>
void run_draws(benchmark::State& st, Draw draw) {
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    for (auto _ : st) {
        a0 += draw();
        a1 += draw();
        a2 += draw();
        a3 += draw();
    }
    benchmark::DoNotOptimize(a0 + a1 + a2 + a3);
    count_draws(st, kDrawsPerPass);
}

void BM_rng_next(benchmark::State& st) {
    rng_set_multiplier(DEFAULT_MULTIPLIER);
    rng_seed(1U);
    run_draws(st, [] { return rng_next(); });
}
BENCHMARK(BM_rng_next);

void BM_generator_next(benchmark::State& st) {
    rng::generator g(1U);
    g.set_multiplier(opaque_multiplier());
    run_draws(st, [&g] { return g.next(); });
}
BENCHMARK(BM_generator_next);

// The same recurrence written out here, with a run-time multiplier: the limit
// this design can reach one draw at a time.
void BM_inline_recurrence(benchmark::State& st) {
    const std::uint32_t a = opaque_multiplier();
    std::uint32_t x = 1U;
    run_draws(st, [&x, a] {
        x = static_cast<std::uint32_t>(std::uint64_t{x} * a);
        return static_cast<double>(x) * SCALE;
    });
}
BENCHMARK(BM_inline_recurrence);

// For reference only: with the multiplier a compile-time constant the compiler
// computes x*a, x*a^2, x*a^3 and x*a^4 in parallel, breaking the serial chain
// that a settable multiplier imposes.
void BM_inline_recurrence_constant_multiplier(benchmark::State& st) {
    std::uint32_t x = 1U;
    run_draws(st, [&x] {
        x = static_cast<std::uint32_t>(std::uint64_t{x} * DEFAULT_MULTIPLIER);
        return static_cast<double>(x) * SCALE;
    });
}
BENCHMARK(BM_inline_recurrence_constant_multiplier);

// Same resolution as a draw here: one 32-bit engine call times 2^-32 (mt19937),
// or one 31-bit call times 2^-31 (minstd_rand).
void BM_mt19937_one_call_32_bits(benchmark::State& st) {
    std::mt19937 engine;
    run_draws(st, [&] { return static_cast<double>(engine()) * 0x1p-32; });
}
BENCHMARK(BM_mt19937_one_call_32_bits);

void BM_minstd_rand_one_call_31_bits(benchmark::State& st) {
    std::minstd_rand engine;
    run_draws(st, [&] { return static_cast<double>(engine()) * 0x1p-31; });
}
BENCHMARK(BM_minstd_rand_one_call_31_bits);

// 53-bit doubles, from two engine calls each: more work than a draw here.
template <class Engine>
void BM_std_uniform_real_53_bits(benchmark::State& st) {
    Engine engine;
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    run_draws(st, [&] { return dist(engine); });
}
BENCHMARK_TEMPLATE(BM_std_uniform_real_53_bits, std::minstd_rand);
BENCHMARK_TEMPLATE(BM_std_uniform_real_53_bits, std::mt19937);

void BM_mt19937_64_generate_canonical_53_bits(benchmark::State& st) {
    std::mt19937_64 engine;
    run_draws(st, [&] { return std::generate_canonical<double, 53>(engine); });
}
BENCHMARK(BM_mt19937_64_generate_canonical_53_bits);

// ---- Die rolls ---------------------------------------------------------------

template <class Roll>
void run_rolls(benchmark::State& st, Roll roll) {
    std::int64_t sum = 0;  // 2^63 points take centuries at a roll per nanosecond
    for (auto _ : st) {
        sum += roll();
        sum += roll();
        sum += roll();
        sum += roll();
    }
    benchmark::DoNotOptimize(sum);
    count_draws(st, kDrawsPerPass);
}

void BM_dice6(benchmark::State& st) {
    rng_set_multiplier(DEFAULT_MULTIPLIER);
    rng_seed(1U);
    run_rolls(st, [] { return dice(6); });
}
BENCHMARK(BM_dice6);

void BM_mt19937_uniform_int6(benchmark::State& st) {
    std::mt19937 engine;
    std::uniform_int_distribution<std::int32_t> dist(0, 5);
    run_rolls(st, [&] { return dist(engine); });
}
BENCHMARK(BM_mt19937_uniform_int6);

// ---- Many draws at once --------------------------------------------------------
// Each writes st.range(0) doubles into the same kind of buffer: 16 Ki (128 KiB,
// in cache) or 32 Mi (256 MiB, far past the caches).

constexpr std::int64_t kInCache = std::int64_t{1} << 14;
constexpr std::int64_t kPastCaches = std::int64_t{1} << 25;

template <class Write>
void run_buffer(benchmark::State& st, Write write) {
    const auto n = static_cast<std::size_t>(st.range(0));
    std::vector<double> buffer(n);
    for (auto _ : st) {
        write(buffer.data(), n);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    count_draws(st, st.range(0));
    st.SetBytesProcessed(st.iterations() * st.range(0) * static_cast<std::int64_t>(sizeof(double)));
}

void BM_fill_rng_fill(benchmark::State& st) {
    rng_set_multiplier(DEFAULT_MULTIPLIER);
    rng_seed(1U);
    run_buffer(st, [](double* out, std::size_t n) { rng_fill(out, n); });
    st.SetLabel(rng_fill_path());
}
BENCHMARK(BM_fill_rng_fill)->Arg(kInCache)->Arg(kPastCaches);

void BM_fill_inline_recurrence(benchmark::State& st) {
    const std::uint32_t a = opaque_multiplier();
    std::uint32_t x = 1U;
    run_buffer(st, [&x, a](double* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            x = static_cast<std::uint32_t>(std::uint64_t{x} * a);
            out[i] = static_cast<double>(x) * SCALE;
        }
    });
}
BENCHMARK(BM_fill_inline_recurrence)->Arg(kInCache)->Arg(kPastCaches);

// memset of a byte other than zero: the same bytes written as a fill writes.
void BM_fill_memset(benchmark::State& st) {
    run_buffer(st, [](double* out, std::size_t n) { std::memset(out, 0x3F, n * sizeof(double)); });
}
BENCHMARK(BM_fill_memset)->Arg(kInCache)->Arg(kPastCaches);

// For reference only: some processors clear memory faster than they write any
// other value, so zeros are not the same work as draws.
void BM_fill_memset_zero(benchmark::State& st) {
    run_buffer(st, [](double* out, std::size_t n) { std::memset(out, 0, n * sizeof(double)); });
}
BENCHMARK(BM_fill_memset_zero)->Arg(kInCache)->Arg(kPastCaches);

void BM_fill_rng_next_loop(benchmark::State& st) {
    rng_set_multiplier(DEFAULT_MULTIPLIER);
    rng_seed(1U);
    run_buffer(st, [](double* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = rng_next();
        }
    });
}
BENCHMARK(BM_fill_rng_next_loop)->Arg(kInCache)->Arg(kPastCaches);

void BM_fill_std_generate_minstd_uniform_real(benchmark::State& st) {
    std::minstd_rand engine;
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    run_buffer(st, [&](double* out, std::size_t n) {
        std::generate(out, out + n, [&] { return dist(engine); });
    });
}
BENCHMARK(BM_fill_std_generate_minstd_uniform_real)->Arg(kInCache)->Arg(kPastCaches);

// Aggregate fill throughput, each thread with its own generator and buffer in
// its cache; per_draw is wall time per draw over all threads.
void BM_fill_threads(benchmark::State& st) {
    rng::generator g(1U);
    g.skip(static_cast<std::int64_t>(st.thread_index()) << 24U);
    std::vector<double> buffer(static_cast<std::size_t>(kInCache));
    for (auto _ : st) {
        g.fill(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    count_draws(st, kInCache);
}

void thread_counts(benchmark::internal::Benchmark* b) {
    const auto cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    for (int t = 1; t < cores; t *= 2) {
        b->Threads(t);
    }
    b->Threads(cores);
}
BENCHMARK(BM_fill_threads)->Apply(thread_counts)->UseRealTime();

// ---- Skip-ahead ------------------------------------------------------------------

void BM_rng_skip_2_pow_63_minus_1(benchmark::State& st) {
    rng::generator g(1U);
    std::int64_t n = INT64_MAX;
    benchmark::DoNotOptimize(n);
    for (auto _ : st) {
        g.skip(n);
        benchmark::DoNotOptimize(g);
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_rng_skip_2_pow_63_minus_1);

void BM_minstd_rand_discard_10_pow_7(benchmark::State& st) {
    std::minstd_rand engine;
    for (auto _ : st) {
        engine.discard(10000000);
        benchmark::DoNotOptimize(engine);
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_minstd_rand_discard_10_pow_7)->Unit(benchmark::kMillisecond);

// ---- The whole cycle -------------------------------------------------------------

// One walk of the whole cycle: 2^30 draws from seed 1 back to state 1.
void BM_full_cycle(benchmark::State& st) {
    for (auto _ : st) {
        rng::generator g(1U);
        std::uint64_t steps = 0;
        do {
            ++steps;
        } while (g.next() != SCALE);
        benchmark::DoNotOptimize(steps);
    }
    count_draws(st, benchmark::IterationCount{1} << 30);
}
BENCHMARK(BM_full_cycle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
