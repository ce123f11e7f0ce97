// Cost of a draw and of a die roll, against the inline recurrence (the limit
// of this design) and the standard library engines a user might pick instead.
// All in one binary, so that the ratios come from one run on one machine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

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

// Four draws per pass into four accumulators, so that no floating-point
// addition chain limits the loop; `draw` is any callable returning a double.
// The counter per_draw is the time of one draw (seconds, with an SI prefix).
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

// The same recurrence written out here, with its multiplier a run-time value as
// in the module (hidden from the optimiser): the limit this design can reach.
void BM_inline_recurrence(benchmark::State& st) {
    std::uint32_t a = DEFAULT_MULTIPLIER;
    benchmark::DoNotOptimize(a);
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

template <class Engine>
void BM_std_uniform_real(benchmark::State& st) {
    Engine engine;
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    run_draws(st, [&] { return dist(engine); });
}
BENCHMARK_TEMPLATE(BM_std_uniform_real, std::minstd_rand);
BENCHMARK_TEMPLATE(BM_std_uniform_real, std::mt19937);

void BM_mt19937_64_generate_canonical(benchmark::State& st) {
    std::mt19937_64 engine;
    run_draws(st, [&] { return std::generate_canonical<double, 53>(engine); });
}
BENCHMARK(BM_mt19937_64_generate_canonical);

template <class Roll>
void run_rolls(benchmark::State& st, Roll roll) {
    std::int32_t sum = 0;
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

// One walk of the whole cycle: 2^30 draws from seed 1 back to state 1.
void BM_full_cycle(benchmark::State& st) {
    rng_set_multiplier(DEFAULT_MULTIPLIER);
    for (auto _ : st) {
        rng_seed(1U);
        std::uint64_t steps = 0;
        do {
            ++steps;
        } while (rng_next() != SCALE);
        benchmark::DoNotOptimize(steps);
    }
    count_draws(st, benchmark::IterationCount{1} << 30);
}
BENCHMARK(BM_full_cycle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
