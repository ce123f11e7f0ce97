// The benchmark suite: draws one at a time, fills of draws and of states, die
// rolls, skip-ahead, fills on many threads and the whole cycle, each against
// like-with-like peers in one binary, so that the ratios come from one run on
// one machine. The peers are written here from their published algorithms.
//
// Every benchmark is named <table>/<row>[/<size>] and labelled
// "<what the row computes> | <resolution>"; scripts/benchmark-report groups
// the rows into the tables of docs/performance.md by the part before the
// first slash. Every benchmark reports per_item, the time of one draw, state
// or call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Gates the AVX store loop, its rows and the all-cores version. On other processors it stays
// undefined, so those rows are never registered and the intrinsics header is not needed.
#define RNG_BENCH_X86 1
#endif

#include "demo.hpp"
#include "fill/fill.hpp"
#include "parallel/parallel.hpp"
#include "rng/rng.hpp"

namespace {

// ---- Peers, from their published algorithms ---------------------------------

// xoshiro256+ (Blackman and Vigna, 2018): 256 bits of state, 64-bit output;
// a double from the top 53 bits.
class xoshiro256plus {
public:
    // The output comes from the words as they stand before the update. The order of the XORs is
    // part of the algorithm: s_[1] and s_[0] take in s_[2] and s_[3] after those two have already
    // changed, so swapping lines gives a different generator.
    std::uint64_t next() noexcept {
        const std::uint64_t result = s_[0] + s_[3];
        // Saved before s_[1] is overwritten below; the later XOR into s_[2] needs the old word.
        const std::uint64_t t = s_[1] << 17U;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        // A left rotation by 45 bits: the two shifts add up to 64, so no bit is lost.
        s_[3] = (s_[3] << 45U) | (s_[3] >> 19U);
        return result;
    }
    // Dropping the low 11 bits leaves 53, which a double holds exactly, so nothing is rounded. The
    // results run from 0 to 1 - 2^-53 and never reach 1.
    double next_double() noexcept { return static_cast<double>(next() >> 11U) * 0x1p-53; }

    // Moves 2^128 steps on: the published jump polynomial, 256 steps of work.
    void jump() noexcept {
        constexpr std::uint64_t polynomial[] = {0x180ec6d33cfd0abaULL, 0xd5a61266f0c9392cULL,
                                                0xa9582618e03fc9aaULL, 0x39abdc4529b1661cULL};
        // Gathers the XOR of the states met at the set bits of the polynomial. It works because a
        // step is linear over XOR, so a sum of stepped states equals the state 2^128 steps on.
        std::uint64_t t[4] = {0, 0, 0, 0};
        for (const std::uint64_t word : polynomial) {
            for (unsigned b = 0; b < 64; ++b) {
                if ((word & (std::uint64_t{1} << b)) != 0U) {
                    for (int k = 0; k < 4; ++k) {
                        t[k] ^= s_[k];
                    }
                }
                // Steps for clear bits too, since bit b of a word stands for a number of steps,
                // not for a number of set bits. Four words of 64 bits make the 256 steps.
                next();
            }
        }
        // The state is replaced after the last step, not during the loop, because next() is still
        // walking the old state while t is being gathered.
        std::copy(t, t + 4, s_);
    }

private:
    // The words must not all be zero: the update is made of XORs, shifts and a rotation, so an
    // all-zero state would stay zero for good. Each new object starts from this same state, which
    // makes the runs repeatable.
    std::uint64_t s_[4] = {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL,
                           0x2545F4914F6CDD1DULL};
};

// pcg32, XSH-RR output (O'Neill, 2014): a 64-bit LCG, 32-bit output; a double
// from one output, the resolution of a draw here.
class pcg32 {
public:
    // The output is computed from the state before the step, so the multiplication for the next
    // state and the output permutation do not wait for each other.
    std::uint32_t next() noexcept {
        const std::uint64_t old = state_;
        state_ = old * multiplier + increment_;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        // The top five bits of the old state, so a rotation count from 0 to 31.
        const auto rot = static_cast<std::uint32_t>(old >> 59U);
        // A right rotation. The mask matters when rot is 0: 32 - 0 would be a shift by the full
        // width, which is undefined for a 32-bit value, while 32 & 31 is 0 and gives x | x, which
        // is x. For rot = 5 the left shift is 27.
        return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
    }
    // All 32 bits fit in a double, so the product is exact, from 0 to 1 - 2^-32.
    double next_double() noexcept { return static_cast<double>(next()) * 0x1p-32; }

    // Moves delta steps on in O(log delta): the LCG's affine map raised to the
    // power delta by repeated squaring (Brown, 1994).
    void advance(std::uint64_t delta) noexcept {
        // Two affine maps x -> mult * x + plus are kept: step is the map for 2^k steps in round k,
        // acc the map for the bits of delta used so far, starting as the identity (1, 0).
        // Everything wraps modulo 2^64, as next() does.
        std::uint64_t step_mult = multiplier;
        std::uint64_t step_plus = increment_;
        std::uint64_t acc_mult = 1U;
        std::uint64_t acc_plus = 0U;
        while (delta > 0U) {
            // With multiplier a, increment c and delta = 3, round one makes acc (a, c) and step
            // (a^2, (a + 1)c). Round two makes acc (a^3, (a^2 + a + 1)c), which is what three
            // calls of next() do to the state.
            if ((delta & 1U) != 0U) {
                acc_mult *= step_mult;
                acc_plus = acc_plus * step_mult + step_plus;
            }
            // Must come before step_mult is squared: applying the map twice gives a(ax + c) + c,
            // so the new increment is (a + 1)c with the old a.
            step_plus = (step_mult + 1U) * step_plus;
            step_mult *= step_mult;
            delta >>= 1U;
        }
        // With delta = 0 the loop is skipped, the identity map is applied and the state stays as
        // it was.
        state_ = acc_mult * state_ + acc_plus;
    }
    std::uint64_t state() const noexcept { return state_; }

private:
    static constexpr std::uint64_t multiplier = 6364136223846793005ULL;
    std::uint64_t state_ = 0x853C49E6748FEA9BULL;
    // Odd, which together with a multiplier of the form 4k + 1 gives the recurrence its full
    // period of 2^64. An even increment would shorten the cycle.
    std::uint64_t increment_ = 0xDA3E39CB94B95BDBULL;
};

// ---- Helpers ---------------------------------------------------------------------

void count_items(benchmark::State& st, std::int64_t per_iteration) {
    // Called after the timing loop, when iterations() holds the number of passes done.
    // per_iteration must match the work in one pass, or each figure in the row is off by that
    // factor.
    st.SetItemsProcessed(st.iterations() * per_iteration);
    // kIsRate divides the count by the elapsed time and kInvert turns the rate over, so the
    // counter is seconds per item. For example, 1000 passes of 4 draws in 8 microseconds give 4000
    // / 8e-6 = 5e8 per second, shown as 2 ns.
    st.counters["per_item"] =
        benchmark::Counter(static_cast<double>(st.iterations() * per_iteration),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A multiplier the optimiser cannot see, as a settable multiplier is.
std::uint32_t opaque_multiplier() {
    // DoNotOptimize makes the compiler assume the variable may have been changed, so the value
    // returned is no longer a known constant and the multiplication cannot be specialised for it.
    std::uint32_t a = DEFAULT_MULTIPLIER;
    benchmark::DoNotOptimize(a);
    return a;
}

using bench_function = std::function<void(benchmark::State&)>;

// Registers name with its label, "<what> | <resolution>".
benchmark::internal::Benchmark* add(const std::string& name, const std::string& label,
                                    const bench_function& run) {
    // Label and function are captured by value because the lambda runs from main's
    // RunSpecifiedBenchmarks, long after the registering function has returned. The returned
    // pointer belongs to the library and lets the caller chain settings such as Arg, Unit or
    // UseRealTime.
    return benchmark::RegisterBenchmark(name.c_str(), [label, run](benchmark::State& st) {
        run(st);
        st.SetLabel(label);
    });
}

// ---- One draw at a time -----------------------------------------------------------

// Four draws per pass into four accumulators, so that no floating-point
// addition chain limits the loop; draw is any callable returning a double.
template <class Draw>
void run_draws(benchmark::State& st, Draw draw) {
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    for (auto _ : st) {
        // The four calls still run one after another on the same generator, each needing the state
        // left by the one before; it is the additions that are independent. The count given to
        // count_items below must stay equal to the number of calls here.
        a0 += draw();
        a1 += draw();
        a2 += draw();
        a3 += draw();
    }
    // Uses the sums once after the loop. Without it the compiler could see that no draw matters
    // and remove the work being timed.
    benchmark::DoNotOptimize(a0 + a1 + a2 + a3);
    count_items(st, 4);
}

// Each row builds and seeds its generator before handing a callable to run_draws, so the setup
// lies outside the timed loop. The library may call a row's function several times while it looks
// for an iteration count, and each call starts again from the same state.
void register_draws() {
    add("draw/generator_next", "`rng::generator::next` (inline) | 32 bits",
        [](benchmark::State& st) {
            rng::generator g(1U);
            // The draw is compiled into this file, where a constant multiplier could be folded
            // into the loop. Hiding it keeps the row comparable with a generator whose multiplier
            // was set at run time.
            g.set_multiplier(opaque_multiplier());
            run_draws(st, [&g] { return g.next(); });
        });
    add("draw/rng_next", "`rng_next`, a call into the library | 32 bits", [](benchmark::State& st) {
        // rng_next draws from the process-wide generator, which the dice, fill, size and rng_below
        // rows use as well. Setting both multiplier and seed makes this row independent of which
        // rows ran before it.
        rng_set_multiplier(DEFAULT_MULTIPLIER);
        rng_seed(1U);
        run_draws(st, [] { return rng_next(); });
    });
    add("draw/rng_next_inline_r", "`rng_next_inline_r`, the inline draw for C | 32 bits",
        [](benchmark::State& st) {
            rng_generator g = RNG_GENERATOR_INIT;
            rng_set_multiplier_r(&g, opaque_multiplier());
            rng_seed_r(&g, 1U);
            run_draws(st, [&g] { return rng_next_inline_r(&g); });
        });
    add("draw/rng_next_r", "`rng_next_r`, a call into the library | 32 bits",
        [](benchmark::State& st) {
            rng_generator g = RNG_GENERATOR_INIT;
            rng_seed_r(&g, 1U);
            run_draws(st, [&g] { return rng_next_r(&g); });
        });
    add("draw/inline_recurrence",
        "the recurrence written inline, run-time multiplier (the limit) | 32 bits",
        [](benchmark::State& st) {
            const std::uint32_t a = opaque_multiplier();
            std::uint32_t x = 1U;
            // x is captured by reference so that the state carries over from draw to draw; a is
            // captured by value, as it does not change during the run.
            run_draws(st, [&x, a] {
                // Cutting the 64-bit product to its low 32 bits is the reduction modulo 2^32, so
                // no division is needed.
                x = static_cast<std::uint32_t>(std::uint64_t{x} * a);
                return static_cast<double>(x) * SCALE;
            });
        });
    add("draw/xoshiro256plus", "xoshiro256+, one call, `(x >> 11) * 2^-53` | 53 bits",
        [](benchmark::State& st) {
            xoshiro256plus g;
            run_draws(st, [&g] { return g.next_double(); });
        });
    add("draw/pcg32", "pcg32 (XSH-RR), one call times 2^-32 | 32 bits", [](benchmark::State& st) {
        pcg32 g;
        run_draws(st, [&g] { return g.next_double(); });
    });
    add("draw/mt19937", "`std::mt19937`, one call times 2^-32 | 32 bits", [](benchmark::State& st) {
        std::mt19937 engine;
        run_draws(st, [&engine] { return static_cast<double>(engine()) * 0x1p-32; });
    });
    add("draw/mt19937_64", "`std::mt19937_64`, one call, `(x >> 11) * 2^-53` | 53 bits",
        [](benchmark::State& st) {
            std::mt19937_64 engine;
            run_draws(st, [&engine] { return static_cast<double>(engine() >> 11U) * 0x1p-53; });
        });
    add("draw/minstd_rand", "`std::minstd_rand`, one call times 2^-31 | 31 bits",
        [](benchmark::State& st) {
            std::minstd_rand engine;
            // The engine returns values from 1 to 2^31 - 2, so this product lies strictly between
            // 0 and 1.
            run_draws(st, [&engine] { return static_cast<double>(engine()) * 0x1p-31; });
        });
    add("draw/mt19937_uniform_real",
        "`std::mt19937` + `uniform_real_distribution<double>`, two calls | 53 bits",
        [](benchmark::State& st) {
            std::mt19937 engine;
            // A double needs 53 random bits and the engine gives 32 per call, so the distribution
            // calls it twice for each value. This row therefore pays for more bits than the 32-bit
            // rows above.
            std::uniform_real_distribution<double> dist(0.0, 1.0);
            run_draws(st, [&] { return dist(engine); });
        });
}

// ---- Die rolls ------------------------------------------------------------------

template <class Roll>
void run_rolls(benchmark::State& st, Roll roll) {
    std::int64_t sum = 0;  // 2^63 points take centuries at a roll per nanosecond
    for (auto _ : st) {
        sum += roll();
        sum += roll();
        sum += roll();
        sum += roll();
    }
    // Keeps the sum, and with it the rolls, from being optimised away.
    benchmark::DoNotOptimize(sum);
    count_items(st, 4);
}

// Both rows add up integers through run_rolls, so neither pays for a floating-point sum. The dice
// row seeds the process-wide generator first, while the peer owns its engine.
void register_rolls() {
    add("dice/dice6", "`dice(6)`, one `rng_next` each | 6 faces", [](benchmark::State& st) {
        rng_set_multiplier(DEFAULT_MULTIPLIER);
        rng_seed(1U);
        run_rolls(st, [] { return dice(6); });
    });
    add("dice/mt19937_uniform_int", "`std::mt19937` + `uniform_int_distribution(0, 5)` | 6 faces",
        [](benchmark::State& st) {
            std::mt19937 engine;
            // Both bounds are inclusive, so this is six equally likely values, as many as a die
            // has faces. They are not shifted to start at 1.
            std::uniform_int_distribution<std::int32_t> dist(0, 5);
            run_rolls(st, [&] { return dist(engine); });
        });
}

// ---- Many at once ------------------------------------------------------------------
// Each writes st.range(0) values into the same kind of buffer: 16 Ki of them
// (in the L2 cache) or 32 Mi (far past the caches).

constexpr std::int64_t kInCache = std::int64_t{1} << 14;
// As doubles this is 256 MiB and the smaller size 128 KiB; as 32-bit words the two are 128 MiB and
// 64 KiB.
constexpr std::int64_t kPastCaches = std::int64_t{1} << 25;

// Times write(pointer, count) over one buffer that is reused for each pass. The count comes from
// the row's Arg, so a row registered without one cannot use this function.
template <typename T, class Write>
void run_buffer(benchmark::State& st, Write write) {
    const auto n = static_cast<std::size_t>(st.range(0));
    // The vector sets its elements to zero, which touches the memory before the clock starts.
    // First-use page faults are therefore not part of the time.
    std::vector<T> buffer(n);
    for (auto _ : st) {
        write(buffer.data(), n);
        // Publishes the pointer, and ClobberMemory then makes the compiler assume the memory
        // behind it is read. Together they force each pass to store its values, though the next
        // pass overwrites them.
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    count_items(st, st.range(0));
    st.SetBytesProcessed(st.iterations() * st.range(0) * static_cast<std::int64_t>(sizeof(T)));
}

#ifdef RNG_BENCH_X86
// Non-temporal stores of one value over the whole buffer, whole aligned cache
// lines: the limit of writing memory that skips the caches.
__attribute__((target("avx"))) void stream_store(double* out, std::size_t n) {
    // The target attribute lets this one function use AVX while the rest of the file is compiled
    // for the baseline. A caller must therefore check that the processor has AVX first, or the
    // first such instruction stops the program.
    std::size_t i = 0;
    // Plain stores up to the next 64-byte boundary. The streaming store needs a 32-byte aligned
    // address, and starting at 64 makes each pair below fill exactly one cache line. A buffer 16
    // bytes past a boundary takes (64 - 16) / 8 = 6 of these stores.
    for (; i < n && reinterpret_cast<std::uintptr_t>(out + i) % 64U != 0U; ++i) {
        out[i] = 0.5;
    }
    const __m256d v = _mm256_set1_pd(0.5);
    // i never exceeds n, so the unsigned subtraction cannot wrap, even for a buffer too short to
    // reach a boundary.
    for (; n - i >= 8; i += 8) {
        _mm256_stream_pd(out + i, v);
        _mm256_stream_pd(out + i + 4, v);
    }
    // Streaming stores are weakly ordered. The fence completes them before any later store, which
    // matters when another thread is to see the buffer as finished, and it counts the draining of
    // the write buffers into the time.
    _mm_sfence();
    // The at most seven doubles left after the last whole line.
    for (; i < n; ++i) {
        out[i] = 0.5;
    }
}
#endif

// The process-wide generator seeded, as a caller of rng_fill would have it.
template <typename T>
void add_fill(const std::string& name, const std::string& label,
              std::function<void(T*, std::size_t)> write) {
    // write is held by value in a std::function, and the indirect call happens once per buffer, so
    // its cost is spread over at least 16 Ki values. Each call gives one row at each of the two
    // sizes, with the size appended to the name.
    add(name, label,
        [write](benchmark::State& st) {
            rng_set_multiplier(DEFAULT_MULTIPLIER);
            rng_seed(1U);
            run_buffer<T>(st, write);
        })
        ->Arg(kInCache)
        ->Arg(kPastCaches);
}

// One implementation of the fills that was built in, with its function for draws and its function
// for states. The pointers may be called just where here is true: a path can be compiled in and
// still use instructions this processor lacks.
struct path_entry {
    const char* name;
    rng::detail::fill_function draws;
    rng::detail::fill_states_function states;
    bool here;
};

// Lists the paths compiled into the library. The portable and NEON entries need no check at run
// time; the AVX ones ask the processor.
std::vector<path_entry> paths() {
    std::vector<path_entry> p{
        {"portable", rng::detail::fill_portable, rng::detail::fill_states_portable, true}};
#ifdef RNG_HAVE_FILL_AVX2
    // Fills in the processor data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    p.push_back({"avx2", rng::detail::fill_avx2, rng::detail::fill_states_avx2,
                 static_cast<bool>(__builtin_cpu_supports("avx2"))});
    // Needs both features, so a processor reporting just one of them gets no AVX-512 row.
    p.push_back({"avx512", rng::detail::fill_avx512, rng::detail::fill_states_avx512,
                 __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f")});
#endif
#ifdef RNG_HAVE_FILL_NEON
    p.push_back({"neon", rng::detail::fill_neon, rng::detail::fill_states_neon, true});
#endif
    return p;
}

// Registers the same set of rows for doubles and then for 32-bit words: the public fill, each path
// called directly, the memory limits and the peers. The labels are built here, at registration, so
// the path name in them is what rng_fill_path() returns at that moment.
void register_fills() {
    add_fill<double>(
        "fill/rng_fill",
        std::string("`rng_fill`, the ") + rng_fill_path() + " path this machine uses | 32 bits",
        [](double* out, std::size_t n) { rng_fill(out, n); });
    for (const path_entry& p : paths()) {
        if (p.here) {
            // The function pointer is copied out of the entry because the list from paths() is
            // gone by the time the row runs. The direct call passes state 1 on each pass, so it
            // writes the same values again, while the rng_fill row goes on from where its
            // generator stopped.
            const rng::detail::fill_function f = p.draws;
            add_fill<double>(
                std::string("fill/path_") + p.name,
                std::string("the ") + p.name + " path called directly | 32 bits",
                [f](double* out, std::size_t n) { f(out, n, 1U, DEFAULT_MULTIPLIER); });
        }
    }
    add_fill<double>(
        "fill/memset", "`memset` of a non-zero byte, the same bytes (cache limit) | ",
        [](double* out, std::size_t n) { std::memset(out, 0x3F, n * sizeof(double)); });
#ifdef RNG_BENCH_X86
    // The check happens at registration: without AVX the row does not exist, and stream_store is
    // never reached.
    if (__builtin_cpu_supports("avx")) {
        add_fill<double>("fill/nontemporal_store",
                         "non-temporal store loop, the same bytes (DRAM limit) | ",
                         [](double* out, std::size_t n) { stream_store(out, n); });
    }
#endif
    // Zeroing can take shortcuts that other values cannot, such as the AArch64 instruction that
    // clears a whole block at once, so this row is no limit for a fill with draws.
    add_fill<double>("fill/memset_zero", "`memset` of zero (reference only) | ",
                     [](double* out, std::size_t n) { std::memset(out, 0, n * sizeof(double)); });
    add_fill<double>("fill/inline_recurrence",
                     "the recurrence written inline, one draw at a time | 32 bits",
                     [](double* out, std::size_t n) {
                         // Static, so that the sequence goes on from one pass to the next as a
                         // real generator's would. Both buffer sizes share it, and the second row
                         // continues where the first stopped.
                         static std::uint32_t x = 1U;
                         // Read once per fill and not once per value, so hiding the multiplier
                         // costs nothing inside the loop.
                         const std::uint32_t a = opaque_multiplier();
                         for (std::size_t i = 0; i < n; ++i) {
                             x = static_cast<std::uint32_t>(std::uint64_t{x} * a);
                             out[i] = static_cast<double>(x) * SCALE;
                         }
                     });
    add_fill<double>("fill/xoshiro256plus", "xoshiro256+, one call per double | 53 bits",
                     [](double* out, std::size_t n) {
                         // As with the recurrence above, one generator lives across passes and
                         // sizes; its construction is not repeated in each timed pass. The peers
                         // below do the same.
                         static xoshiro256plus g;
                         for (std::size_t i = 0; i < n; ++i) {
                             out[i] = g.next_double();
                         }
                     });
    add_fill<double>("fill/pcg32", "pcg32 (XSH-RR), one call per double | 32 bits",
                     [](double* out, std::size_t n) {
                         static pcg32 g;
                         for (std::size_t i = 0; i < n; ++i) {
                             out[i] = g.next_double();
                         }
                     });
    add_fill<double>("fill/mt19937", "`std::mt19937`, one call per double | 32 bits",
                     [](double* out, std::size_t n) {
                         static std::mt19937 engine;
                         for (std::size_t i = 0; i < n; ++i) {
                             out[i] = static_cast<double>(engine()) * 0x1p-32;
                         }
                     });
    add_fill<double>("fill/rng_next_loop", "a loop of `rng_next` | 32 bits",
                     [](double* out, std::size_t n) {
                         for (std::size_t i = 0; i < n; ++i) {
                             // Draws from the process-wide generator that add_fill has seeded,
                             // with one library call per value. Set against the rng_fill row, it
                             // shows what filling in bulk saves.
                             out[i] = rng_next();
                         }
                     });

    add_fill<std::uint32_t>("states/rng_fill_states",
                            std::string("`rng_fill_states`, the ") + rng_fill_path() +
                                " path this machine uses | 32-bit words",
                            [](std::uint32_t* out, std::size_t n) { rng_fill_states(out, n); });
    for (const path_entry& p : paths()) {
        if (p.here) {
            const rng::detail::fill_states_function f = p.states;
            add_fill<std::uint32_t>(
                std::string("states/path_") + p.name,
                std::string("the ") + p.name + " path called directly | 32-bit words",
                [f](std::uint32_t* out, std::size_t n) { f(out, n, 1U, DEFAULT_MULTIPLIER); });
        }
    }
    add_fill<std::uint32_t>(
        "states/memset", "`memset` of a non-zero byte, the same bytes (cache limit) | ",
        [](std::uint32_t* out, std::size_t n) { std::memset(out, 0x3F, n * sizeof(*out)); });
#ifdef RNG_BENCH_X86
    if (__builtin_cpu_supports("avx")) {
        // Two 32-bit words are written as one double, so n / 2 stores cover the buffer. This needs
        // an even n, which both sizes are: 2^14 words are 2^13 doubles. With an odd count the last
        // word would be left out.
        add_fill<std::uint32_t>("states/nontemporal_store",
                                "non-temporal store loop, the same bytes (DRAM limit) | ",
                                [](std::uint32_t* out, std::size_t n) {
                                    // The bytes only: a store of pairs of words.
                                    // cppcheck-suppress invalidPointerCast
                                    stream_store(reinterpret_cast<double*>(out), n / 2);
                                });
    }
#endif
    add_fill<std::uint32_t>("states/pcg32", "pcg32 (XSH-RR), one call per word | 32-bit words",
                            [](std::uint32_t* out, std::size_t n) {
                                static pcg32 g;
                                for (std::size_t i = 0; i < n; ++i) {
                                    out[i] = g.next();
                                }
                            });
    add_fill<std::uint32_t>("states/mt19937", "`std::mt19937`, one call per word | 32-bit words",
                            [](std::uint32_t* out, std::size_t n) {
                                static std::mt19937 engine;
                                for (std::size_t i = 0; i < n; ++i) {
                                    // The engine's result type may be wider than 32 bits, as
                                    // std::uint_fast32_t is on 64-bit Linux with libstdc++. The
                                    // values stay below 2^32, so the cast loses nothing.
                                    out[i] = static_cast<std::uint32_t>(engine());
                                }
                            });
}

// ---- Skip-ahead ----------------------------------------------------------------------

template <class Skip>
void run_skips(benchmark::State& st, Skip skip) {
    // Nothing here uses the result of a skip, so each callable has to pass its generator to
    // DoNotOptimize itself, or the work could be dropped.
    for (auto _ : st) {
        skip();
    }
    count_items(st, 1);
}

// One item is one whole skip, whatever its distance, so per_item is the time of a call and not of
// a step. The distances differ from row to row, as the labels say.
void register_skips() {
    add("skip/rng_skip", "`rng_skip_r` by 2^63 - 1, O(log n) | ", [](benchmark::State& st) {
        rng_generator g = RNG_GENERATOR_INIT;
        rng_seed_r(&g, 1U);
        // The largest distance a signed 64-bit count can express. It is hidden from the optimiser
        // so that the skip cannot be specialised for a known count.
        std::int64_t n = INT64_MAX;
        benchmark::DoNotOptimize(n);
        run_skips(st, [&] {
            rng_skip_r(&g, n);
            benchmark::DoNotOptimize(g);
        });
    });
    add("skip/pcg32_advance", "pcg32 advance by 2^63 - 1, O(log n) | ", [](benchmark::State& st) {
        pcg32 g;
        // All 63 low bits are set, so advance() makes 63 rounds and takes the multiplying branch
        // in each one: the most work for any distance below 2^63.
        std::uint64_t n = INT64_MAX;
        benchmark::DoNotOptimize(n);
        run_skips(st, [&] {
            g.advance(n);
            benchmark::DoNotOptimize(g);
        });
    });
    add("skip/xoshiro256plus_jump", "xoshiro256+ jump by 2^128, fixed polynomial | ",
        [](benchmark::State& st) {
            xoshiro256plus g;
            run_skips(st, [&] {
                g.jump();
                benchmark::DoNotOptimize(g);
            });
        });
    add("skip/minstd_rand_discard", "`std::minstd_rand::discard(10^6)`, linear (reference) | ",
        [](benchmark::State& st) {
            std::minstd_rand engine;
            run_skips(st, [&] {
                // A million single steps per call, hence the microsecond unit. To set it beside
                // the generators' cost per draw, divide by 10^6.
                engine.discard(1000000);
                benchmark::DoNotOptimize(engine);
            });
        })
        ->Unit(benchmark::kMicrosecond);
}

// ---- Threads ----------------------------------------------------------------------------
// Aggregate fill throughput, each thread with its own generator and buffer in
// its cache; per_item is wall time per draw over all threads.

void register_threads() {
    // hardware_concurrency may return 0 when the count is unknown; the maximum turns that into one
    // thread.
    const auto cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    auto* b =
        add("threads/rng_fill_r", "`rng_fill_r` of 16 Ki per thread, own generators | 32 bits",
            [](benchmark::State& st) {
                rng::generator g(1U);
                // Sets the threads' starting points 2^24 draws apart, which is 1024 fills of 16
                // Ki; thread 3 begins 50331648 draws on. The index is widened before the shift, as
                // 128 << 24 is already 2^31 and would not fit an int.
                g.skip(static_cast<std::int64_t>(st.thread_index()) << 24U);
                std::vector<double> buffer(static_cast<std::size_t>(kInCache));
                for (auto _ : st) {
                    g.fill(buffer.data(), buffer.size());
                    benchmark::DoNotOptimize(buffer.data());
                    benchmark::ClobberMemory();
                }
                // Each thread reports its own draws, and the library adds the counters of all
                // threads together.
                count_items(st, kInCache);
            });
    // Registers the powers of two below the core count, then the count itself after the loop.
    // Twelve cores give 1, 2, 4, 8 and 12. The strict comparison avoids a duplicate: eight cores
    // give 1, 2, 4 and 8, and a single core just 1.
    for (int t = 1; t < cores; t *= 2) {
        b->Threads(t);
    }
    // Applies to all the thread counts set above. Wall time is what makes the row an aggregate
    // rate, since the CPU time of several threads would add up.
    b->Threads(cores)->UseRealTime();
}

// ---- The whole cycle -------------------------------------------------------------------
// per_item is the time of the whole walk.

void register_cycle() {
    // The generator is built inside the timed loop, so a walk starts at seed 1. Iterations(1)
    // fixes the run at a single walk, because one already takes 2^30 draws.
    add("cycle/generator_next", "2^30 draws of `rng::generator::next`, seed 1 back to state 1 | ",
        [](benchmark::State& st) {
            for (auto _ : st) {
                rng::generator g(1U);
                std::uint64_t steps = 0;
                // The draw comes before the test, so the walk cannot end at its own starting
                // state. A draw is the state times SCALE, and state 1 gives exactly SCALE, so
                // comparing doubles for equality is exact here.
                do {
                    ++steps;
                } while (g.next() != SCALE);
                benchmark::DoNotOptimize(steps);
            }
            count_items(st, 1);
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

// ---- Variates ------------------------------------------------------------------------
// Fills of 10^6 values against rng_fill of 10^6 doubles and against the
// standard distributions over std::mt19937 (libstdc++) writing the same
// buffer; one integer at a time against std::uniform_int_distribution.
// numpy's PCG64 rows come from bench/numpy_variates.py (an extra command of
// scripts/benchmark-report).

constexpr std::size_t kVariates = 1000000;

// Like run_buffer, but with the size fixed at 10^6 values and no byte rate. The vector is again
// zeroed, and so paged in, before timing starts.
template <class T, class Fill>
void run_variates(benchmark::State& st, Fill fill) {
    std::vector<T> out(kVariates);
    for (auto _ : st) {
        fill(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    count_items(st, static_cast<std::int64_t>(kVariates));
}

// The integer counterpart of run_draws, so that no conversion to double is timed. The sums are
// unsigned, where wrapping is well defined, and serve just to keep the rolls alive.
template <class Roll>
void run_integers(benchmark::State& st, Roll roll) {
    std::uint64_t a0 = 0;
    std::uint64_t a1 = 0;
    std::uint64_t a2 = 0;
    std::uint64_t a3 = 0;
    for (auto _ : st) {
        a0 += roll();
        a1 += roll();
        a2 += roll();
        a3 += roll();
    }
    benchmark::DoNotOptimize(a0 + a1 + a2 + a3);
    count_items(st, 4);
}

// The fill rows go through run_variates, the one-call rows through run_draws or run_integers
// according to what the call returns. Each body takes its state as auto&, which the std::function
// in add resolves to benchmark::State&.
void register_variates() {
    add("variates/rng_fill", "`rng_fill_r` of 10^6 doubles (the reference) | 32 bits",
        [](auto& st) {
            rng::generator g(1U);
            run_variates<double>(st, [&g](double* out, std::size_t n) { g.fill(out, n); });
        });
    add("variates/fill_uniform", "`fill_uniform(-1, 1)` of 10^6 | 30 bits", [](auto& st) {
        rng::generator g(1U);
        run_variates<double>(
            st, [&g](double* out, std::size_t n) { g.fill_uniform(out, n, -1.0, 1.0); });
    });
    add("variates/fill_below", "`fill_below(6)` of 10^6 | ", [](auto& st) {
        rng::generator g(1U);
        run_variates<std::uint32_t>(
            st, [&g](std::uint32_t* out, std::size_t n) { g.fill_below(out, n, 6U); });
    });
    // Twice 2^29 + 1 is 2^30 + 2, just more than the 2^30 states of the cycle, so one whole copy
    // of the range fits. The other 2^30 - (2^29 + 1) = 2^29 - 1 states, nearly half, have to be
    // drawn again. A bound of 6 wastes almost none.
    add("variates/fill_below_half", "`fill_below(2^29 + 1)` of 10^6 (half the states rejected) | ",
        [](auto& st) {
            rng::generator g(1U);
            run_variates<std::uint32_t>(st, [&g](std::uint32_t* out, std::size_t n) {
                g.fill_below(out, n, (1U << 29U) + 1U);
            });
        });
    add("variates/fill_normal", "`fill_normal` of 10^6 | 30 bits", [](auto& st) {
        rng::generator g(1U);
        run_variates<double>(st, [&g](double* out, std::size_t n) { g.fill_normal(out, n); });
    });
    add("variates/std_normal_mt19937",
        "`std::normal_distribution<double>` over `std::mt19937`, 10^6 | 53 bits", [](auto& st) {
            std::mt19937 e;
            // Lives outside the fill and is used by reference because the distribution has a state
            // of its own: libstdc++ makes normal values in pairs and keeps the second for the next
            // call. A new object or a copy per value would throw that half away.
            std::normal_distribution<double> d;
            run_variates<double>(st, [&](double* out, std::size_t n) {
                std::generate(out, out + n, [&] { return d(e); });
            });
        });
    add("variates/fill_exponential", "`fill_exponential` of 10^6 | 30 bits", [](auto& st) {
        rng::generator g(1U);
        run_variates<double>(st, [&g](double* out, std::size_t n) { g.fill_exponential(out, n); });
    });
    add("variates/std_exponential_mt19937",
        "`std::exponential_distribution<double>` over `std::mt19937`, 10^6 | 53 bits",
        [](auto& st) {
            std::mt19937 e;
            std::exponential_distribution<double> d;
            run_variates<double>(st, [&](double* out, std::size_t n) {
                std::generate(out, out + n, [&] { return d(e); });
            });
        });
    add("variates/rng_uniform_r", "`rng_uniform_r(g, -1, 1)`, one call | 30 bits", [](auto& st) {
        rng_generator g = RNG_GENERATOR_INIT;
        rng_seed_r(&g, 1U);
        run_draws(st, [&g] { return rng_uniform_r(&g, -1.0, 1.0); });
    });
    add("variates/rng_normal_r", "`rng_normal_r`, one call | 30 bits", [](auto& st) {
        rng_generator g = RNG_GENERATOR_INIT;
        rng_seed_r(&g, 1U);
        run_draws(st, [&g] { return rng_normal_r(&g); });
    });
    add("variates/rng_exponential_r", "`rng_exponential_r`, one call | 30 bits", [](auto& st) {
        rng_generator g = RNG_GENERATOR_INIT;
        rng_seed_r(&g, 1U);
        run_draws(st, [&g] { return rng_exponential_r(&g); });
    });
    add("variates/generator_below", "`rng::generator::below(6)`, one call | ", [](auto& st) {
        rng::generator g(1U);
        run_integers(st, [&g] { return g.below(6U); });
    });
    add("variates/rng_below", "`rng_below(6)`, one call | ", [](auto& st) {
        // Sets the process-wide generator again, since other rows may have moved it or changed its
        // multiplier.
        rng_set_multiplier(DEFAULT_MULTIPLIER);
        rng_seed(1U);
        run_integers(st, [] { return rng_below(6U); });
    });
    add("variates/std_uniform_int_mt19937",
        "`std::uniform_int_distribution(0, 5)` over `std::mt19937`, one call | ", [](auto& st) {
            std::mt19937 e;
            // Inclusive bounds again, so six values, matching below(6), which yields 0 to 5.
            std::uniform_int_distribution<std::uint32_t> d(0, 5);
            run_integers(st, [&] { return d(e); });
        });
}

// ---- Fill sizes, variates past the caches, parallel fills -------------------------
// rng_fill across the sizes where the store kind changes, against memset and
// the non-temporal store loop of the same bytes; the uniform and below fills
// of 32 Mi values against the fills of draws and states they should keep up
// with; and the parallel fills, unpinned, against a loop of non-temporal
// stores on every core (the machine's store limit).

void register_sizes() {
    // The sizes are in MiB and are turned into counts of doubles: 4 MiB is 4194304 / 8 = 524288.
    // The same names are registered on each round, and the appended Arg keeps the rows apart.
    for (const std::int64_t mib : {4, 8, 12, 16, 64}) {
        const std::int64_t n = (mib << 20) / 8;
        add("sizes/rng_fill", std::string("`rng_fill` | 32 bits"), [](benchmark::State& st) {
            rng_set_multiplier(DEFAULT_MULTIPLIER);
            rng_seed(1U);
            run_buffer<double>(st, [](double* out, std::size_t k) { rng_fill(out, k); });
        })->Arg(n);
        add("sizes/memset", "`memset` of the same bytes | ", [](benchmark::State& st) {
            run_buffer<double>(
                st, [](double* out, std::size_t k) { std::memset(out, 0x3F, k * sizeof(double)); });
        })->Arg(n);
#ifdef RNG_BENCH_X86
        if (__builtin_cpu_supports("avx")) {
            // stream_store already has the signature run_buffer calls, so it is passed as it is,
            // without a lambda.
            add("sizes/nontemporal_store", "non-temporal store loop of the same bytes | ",
                [](benchmark::State& st) { run_buffer<double>(st, stream_store); })
                ->Arg(n);
        }
#endif
    }
    // The rows of this group use a generator of their own, seeded before the buffer is allocated,
    // and go on through its sequence from pass to pass.
    add("past/rng_fill", "`rng_fill_r` of 32 Mi doubles | 32 bits", [](benchmark::State& st) {
        rng::generator g(1U);
        run_buffer<double>(st, [&g](double* out, std::size_t n) { g.fill(out, n); });
    })->Arg(kPastCaches);
    add("past/fill_uniform", "`fill_uniform(-1, 1)` of 32 Mi | 30 bits", [](benchmark::State& st) {
        rng::generator g(1U);
        run_buffer<double>(st,
                           [&g](double* out, std::size_t n) { g.fill_uniform(out, n, -1.0, 1.0); });
    })->Arg(kPastCaches);
    add("past/rng_fill_states", "`rng_fill_states_r` of 32 Mi words | 32-bit words",
        [](benchmark::State& st) {
            rng::generator g(1U);
            run_buffer<std::uint32_t>(
                st, [&g](std::uint32_t* out, std::size_t n) { g.fill_states(out, n); });
        })
        ->Arg(kPastCaches);
    add("past/fill_below", "`fill_below(6)` of 32 Mi | ", [](benchmark::State& st) {
        rng::generator g(1U);
        run_buffer<std::uint32_t>(
            st, [&g](std::uint32_t* out, std::size_t n) { g.fill_below(out, n, 6U); });
    })->Arg(kPastCaches);
}

#ifdef RNG_BENCH_X86
// The threads a fill with threads = 0 starts: the processors of the affinity
// mask where Linux has one (hardware_concurrency counts every processor of
// the machine, whatever the mask), else every processor.
unsigned usable_cores() {
#if defined(__linux__) && defined(CPU_COUNT)
    cpu_set_t set;
    CPU_ZERO(&set);
    // The pid 0 asks for the calling thread's mask. On a 64-processor machine with the process
    // bound to four, this gives 4. The call can fail, for instance where the kernel's mask is
    // larger than cpu_set_t, and the count of all processors is used then.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    return std::max(1U, std::thread::hardware_concurrency());
}

// Non-temporal stores over out[0..n) on every core the process may use, split
// as rng_fill_parallel_r splits its fill: as many threads as threads = 0
// gives, the calling one among them, each taking the next piece of
// piece_bytes until none is left. The all-core limit of writing memory.
void stream_store_all_cores(double* out, std::size_t n) {
    // The piece size is given in bytes; the work is shared out in doubles.
    const std::size_t piece = rng::detail::piece_bytes / sizeof(double);
    // The start of the next piece not yet taken. fetch_add hands each value to exactly one thread,
    // so the pieces never overlap and a faster thread simply takes more of them.
    std::atomic<std::size_t> next{0};
    const auto work = [out, n, piece, &next] {
        // With n of two and a half pieces the starts handed out are 0, 1 and 2 pieces, and the
        // third is cut to half a piece by the minimum. Later starts lie past n and end the loop.
        // The counter runs past n by up to one piece per thread, which does no harm.
        for (std::size_t begin = next.fetch_add(piece); begin < n; begin = next.fetch_add(piece)) {
            stream_store(out + begin, std::min(piece, n - begin));
        }
    };
    const unsigned cores = usable_cores();
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread does a share itself; with one core no thread is
    // started. Starting the threads falls inside the timed pass.
    for (unsigned k = 1; k < cores; ++k) {
        workers.emplace_back(work);
    }
    work();
    // The workers hold a reference to next, a local variable, so they must end before this
    // function returns. Joining also makes their stores visible to the caller.
    for (std::thread& w : workers) {
        w.join();
    }
}
#endif

// 2^28 doubles take 2 GiB, which has to be free in memory for these rows; the variate rows below
// use 256 MiB.
constexpr std::int64_t kParallelDraws = std::int64_t{1} << 28;
constexpr std::int64_t kParallelVariates = std::int64_t{1} << 25;

// Each row is one benchmark thread whose fill starts workers of its own. UseRealTime is needed for
// that reason: the default CPU time is the calling thread's alone and would leave the workers'
// share out.
void register_parallel() {
    add("parallel/rng_fill_parallel_r",
        "`rng_fill_parallel_r` of 2^28 doubles, threads = 0 | 32 bits",
        [](benchmark::State& st) {
            rng::generator g(1U);
            run_buffer<double>(st,
                               [&g](double* out, std::size_t n) { g.fill_parallel(out, n, 0U); });
        })
        ->Arg(kParallelDraws)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    add("parallel/rng_fill_uniform_parallel_r",
        "`rng_fill_uniform_parallel_r(-1, 1)` of 2^28, threads = 0 | 30 bits",
        [](benchmark::State& st) {
            rng::generator g(1U);
            run_buffer<double>(st, [&g](double* out, std::size_t n) {
                g.fill_uniform_parallel(out, n, -1.0, 1.0, 0U);
            });
        })
        ->Arg(kParallelDraws)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
#ifdef RNG_BENCH_X86
    if (__builtin_cpu_supports("avx")) {
        add("parallel/nontemporal_store_all_cores",
            "non-temporal store loop on every core, the same bytes (the limit) | ",
            [](benchmark::State& st) { run_buffer<double>(st, stream_store_all_cores); })
            ->Arg(kParallelDraws)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
#endif
    // The fill gets the thread count as an argument, so the library does not know of it and the
    // name carries it instead. The pair of rows shows how the variate fills gain from 1 thread to
    // 8.
    for (const unsigned threads : {1U, 8U}) {
        const std::string t = std::to_string(threads);
        add("parallel/rng_fill_normal_parallel_r/threads:" + t,
            "`rng_fill_normal_parallel_r` of 2^25, " + t + " threads | 30 bits",
            [threads](benchmark::State& st) {
                rng::generator g(1U);
                run_buffer<double>(st, [&g, threads](double* out, std::size_t n) {
                    g.fill_normal_parallel(out, n, threads);
                });
            })
            ->Arg(kParallelVariates)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        add("parallel/rng_fill_exponential_parallel_r/threads:" + t,
            "`rng_fill_exponential_parallel_r` of 2^25, " + t + " threads | 30 bits",
            [threads](benchmark::State& st) {
                rng::generator g(1U);
                run_buffer<double>(st, [&g, threads](double* out, std::size_t n) {
                    g.fill_exponential_parallel(out, n, threads);
                });
            })
            ->Arg(kParallelVariates)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// ---- The variate kernels ----------------------------------------------------------------
// The vector kernels on 10^6 states in memory, against the one-at-a-time
// variates (the portable functions) writing the same buffer.

struct kernel_entry {
    // Becomes the end of the row names. Both kernels are called as (states, out, n) and turn n
    // states into n variates.
    const char* name;
    rng::detail::variate_kernel normal;
    rng::detail::variate_kernel exponential;
};

// The kernels read states made in advance, so their rows time the transformation alone. The
// one-at-a-time rows at the end also step their generator for each value.
void register_kernels() {
    std::vector<kernel_entry> kernels;
#ifdef RNG_HAVE_FILL_AVX2
    // Checked before the entry is added, so unlike the path list this one holds just kernels that
    // the processor can run.
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back({"avx2", rng::detail::normal_avx2, rng::detail::exponential_avx2});
    }
#endif
#ifdef RNG_HAVE_FILL_NEON
    kernels.push_back({"neon", rng::detail::normal_neon, rng::detail::exponential_neon});
#endif
    // Static because the rows run after this function has returned; the lambdas use it by name
    // without capturing it. It is filled once here and only read afterwards, so the kernel rows
    // all work on the same 10^6 states.
    static std::vector<std::uint32_t> states(kVariates);
    rng::generator g(1U);
    g.fill_states(states.data(), states.size());
    // cppcheck-suppress knownEmptyContainer ; not where a vector path is built
    for (const kernel_entry& k : kernels) {
        // Copied out of the entry, as the vector that k refers to is destroyed when this function
        // returns.
        const rng::detail::variate_kernel normal = k.normal;
        const rng::detail::variate_kernel exponential = k.exponential;
        add(std::string("kernels/normal_") + k.name,
            std::string("the ") + k.name + " normal kernel on 10^6 states | 30 bits",
            [normal](auto& st) {
                run_variates<double>(
                    st, [normal](double* out, std::size_t n) { normal(states.data(), out, n); });
            });
        add(std::string("kernels/exponential_") + k.name,
            std::string("the ") + k.name + " exponential kernel on 10^6 states | 30 bits",
            [exponential](auto& st) {
                run_variates<double>(st, [exponential](double* out, std::size_t n) {
                    exponential(states.data(), out, n);
                });
            });
    }
    add("kernels/normal_calls", "`rng_normal_r` one at a time (the portable function) | 30 bits",
        [](auto& st) {
            rng::generator h(1U);
            run_variates<double>(st, [&h](double* out, std::size_t n) {
                for (std::size_t i = 0; i < n; ++i) {
                    out[i] = h.normal();
                }
            });
        });
    add("kernels/exponential_calls",
        "`rng_exponential_r` one at a time (the portable function) | 30 bits", [](auto& st) {
            rng::generator h(1U);
            run_variates<double>(st, [&h](double* out, std::size_t n) {
                for (std::size_t i = 0; i < n; ++i) {
                    out[i] = h.exponential();
                }
            });
        });
}

}  // namespace

// Rows are registered at run time because some depend on what the processor supports. Registration
// has to come before RunSpecifiedBenchmarks and is done in full whatever filter is given,
// including the states that register_kernels prepares.
int main(int argc, char** argv) {
    register_draws();
    register_rolls();
    register_fills();
    register_skips();
    register_threads();
    register_cycle();
    register_variates();
    register_kernels();
    register_sizes();
    register_parallel();
    // Takes the library's own flags out of argv. What is left is reported as unrecognised and ends
    // the program with 1 before anything is timed.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
