// The caller's floating-point environment reaches no call of the library:
// every variate (each face of variate_calls.hpp, on every known-answer record
// and on arguments and states at the edges), every draw and every fill,
// serial and parallel, gives its round-to-nearest bits under each rounding
// mode, under flush-to-zero with denormals-are-zero and with every exception
// unmasked (x86), and leaves the caller's environment as it found it: mode,
// flush settings, masks and raised flags, compared as the whole control and
// status registers.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bits.hpp"
#include "rng/rng.hpp"
#include "variate_calls.hpp"
#include "vectors.hpp"

namespace {

using test::values;

// The registers that hold the environment, read whole.
struct registers {
    std::uint64_t control = 0;
    std::uint64_t status = 0;
    bool operator==(const registers& o) const { return control == o.control && status == o.status; }
};

#if defined(__SSE2_MATH__)
#define RNG_TEST_FLUSH 1
registers read_registers() {
    std::uint32_t csr = 0;
    __asm__ __volatile__("stmxcsr %0" : "=m"(csr) : : "memory");
    return {csr, 0};
}
// FTZ (bit 15) and DAZ (bit 6) of MXCSR.
void set_flush(bool on) {
    std::uint32_t csr = 0;
    __asm__ __volatile__("stmxcsr %0" : "=m"(csr) : : "memory");
    csr = on ? (csr | 0x8040U) : (csr & ~0x8040U);
    __asm__ __volatile__("ldmxcsr %0" : : "m"(csr) : "memory");
}
#elif defined(__aarch64__)
#define RNG_TEST_FLUSH 1
registers read_registers() {
    registers r;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(r.control) : : "memory");
    __asm__ __volatile__("mrs %0, fpsr" : "=r"(r.status) : : "memory");
    return r;
}
// FZ (bit 24) of FPCR: inputs and results flushed to zero.
void set_flush(bool on) {
    std::uint64_t fpcr = 0;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr) : : "memory");
    fpcr = on ? (fpcr | (1U << 24U)) : (fpcr & ~std::uint64_t{1U << 24U});
    __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr) : "memory");
}
#else
#define RNG_TEST_FLUSH 0
registers read_registers() {
    std::fexcept_t flags{};
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    std::uint64_t f = 0;
    std::memcpy(&f, &flags, sizeof flags < sizeof f ? sizeof flags : sizeof f);
    return {static_cast<std::uint64_t>(std::fegetround()), f};
}
void set_flush(bool /*on*/) {}
#endif

#if defined(__SSE2_MATH__)
#define RNG_TEST_TRAPS 1
// Every exception unmasked in MXCSR (bits 7-12 clear): an operation of the
// library that raised a flag without masking it first would stop the test
// with SIGFPE.
void set_traps(bool on) {
    std::uint32_t csr = 0;
    __asm__ __volatile__("stmxcsr %0" : "=m"(csr) : : "memory");
    csr = on ? (csr & ~0x1F80U) : (csr | 0x1F80U);
    __asm__ __volatile__("ldmxcsr %0" : : "m"(csr) : "memory");
}
#else
#define RNG_TEST_TRAPS 0
void set_traps(bool /*on*/) {}
#endif

struct environment {
    const char* name;
    int mode;
    bool flush;
    bool traps = false;
};

const environment environments[] = {
    {"to nearest", FE_TONEAREST, false},
    {"upward", FE_UPWARD, false},
    {"downward", FE_DOWNWARD, false},
    {"toward zero", FE_TOWARDZERO, false},
#if RNG_TEST_FLUSH
    {"to nearest, flush", FE_TONEAREST, true},
    {"upward, flush", FE_UPWARD, true},
#endif
#if RNG_TEST_TRAPS
    {"downward, traps", FE_DOWNWARD, false, true},
#endif
};

// The flags the caller holds raised when it calls: none, and some.
const int raised_flags[] = {0, FE_DIVBYZERO | FE_INEXACT};

// One thing to call: its values as 64-bit patterns.
struct call {
    std::string name;
    std::function<values()> run;
};

// Runs c in the default environment for the reference, then in each
// environment with each set of raised flags: the same values, and the
// registers as they were before the call.
void expect_unaffected(const call& c) {
    const values want = c.run();
    for (const environment& e : environments) {
        for (const int flags : raised_flags) {
            ASSERT_EQ(std::fesetround(e.mode), 0);
            set_flush(e.flush);
            std::feclearexcept(FE_ALL_EXCEPT);
            std::feraiseexcept(flags);
            set_traps(e.traps);
            const registers before = read_registers();
            const values got = c.run();
            const registers after = read_registers();
            set_traps(false);
            set_flush(false);
            std::fesetround(FE_TONEAREST);
            std::feclearexcept(FE_ALL_EXCEPT);
            EXPECT_TRUE(got == want) << c.name << ", " << e.name;
            EXPECT_TRUE(before == after)
                << c.name << ", " << e.name << ", flags " << flags << ": registers " << std::hex
                << before.control << " " << before.status << " became " << after.control << " "
                << after.status;
        }
    }
}

values bits_of_all(const std::vector<double>& x) {
    values v;
    for (const double d : x) {
        v.push_back(test::bits_of(d));
    }
    return v;
}

// The generator at words[0..n): g.restore at state s with n = 0 steps taken.
rng::generator at(std::uint32_t multiplier, std::uint32_t state) {
    rng::generator g;
    g.restore({multiplier, state, state});
    return g;
}

// Every declared variate through every face, from each record's generator, with
// each record's arguments, a record's count of values and a long fill's.
TEST(Environment, VariatesOfEveryRecordAndFace) {
    const std::map<std::string, test::variate_calls>& known = test::known_variates();
    std::size_t records = 0;
    for (const vectors::record& d : vectors::all("variate")) {
        const test::variate_calls& calls = known.at(d.text(0));
        const std::size_t arguments = d.size() - 2;
        for (const vectors::record& r : vectors::all("variate_" + d.text(0))) {
            test::values args;
            for (std::size_t i = 0; i < arguments; ++i) {
                args.push_back(d.text(2 + i) == "double" ? r.hex(2 + i) : r.u32(2 + i));
            }
            const std::size_t values_in_record = r.size() - 3 - arguments;
            for (const test::face f : test::faces) {
                const std::size_t n = calls.result == "order" ? 1U : values_in_record + 200U;
                expect_unaffected({r.where() + ", " + test::name_of(f), [&, f, n] {
                                       rng::generator g = at(r.u32(0), r.u32(1));
                                       values v = calls.run(f, g, args, n);
                                       v.push_back(g.get_state());
                                       return v;
                                   }});
            }
            ++records;
        }
    }
    EXPECT_GE(records, 200U);
}

// Arguments and states where the environment would show: ranges of subnormal
// and tiny width, a range whose width overflows, the words at both ends of a
// cycle for the normal and the exponential.
TEST(Environment, VariatesAtTheEdges) {
    const double tiny = 0x1p-1022;
    const std::pair<double, double> ranges[] = {
        {0.0, tiny},
        {0.0, 0x1p-1074},
        {-tiny, tiny},
        {tiny, 2 * tiny},
        {-1e308, 1e308},
        {-1.0, 1.0},
        {1.0, 0x1.0000000000001p+0},
        {0x1p-400, 0x1p400},
        {3.0, -5.0},
        {0.0, 0x1p-960},
    };
    for (const auto& [a, b] : ranges) {
        const std::string where = "uniform(" + std::to_string(a) + ", " + std::to_string(b) + ")";
        expect_unaffected({where, [a = a, b = b] {
                               rng::generator g(1U);
                               std::vector<double> x(2000);
                               for (std::size_t i = 0; i < 1000; ++i) {
                                   x[i] = g.uniform(a, b);
                               }
                               g.fill_uniform(x.data() + 1000, 1000, a, b);
                               return bits_of_all(x);
                           }});
    }
    // State 1 has word 0, state 0xFFFFFFFD word 2^30 - 1: the next call sees them.
    for (const std::uint32_t state : {1U, 0xFFFFFFFDU, 2U, 0U}) {
        expect_unaffected({"normal and exponential at state " + std::to_string(state), [state] {
                               std::vector<double> x;
                               for (int k = 0; k < 2; ++k) {
                                   rng::generator g = at(DEFAULT_MULTIPLIER, state);
                                   g.skip(-1);
                                   x.push_back(k == 0 ? g.normal() : g.exponential());
                               }
                               return bits_of_all(x);
                           }});
    }
}

// The draws: one call at a time, fills short and long (the vector paths), the
// process-wide forms, and the parallel fills, whose worker threads compute
// in the environment the library sets for each.
TEST(Environment, DrawsAndFillsSerialAndParallel) {
    const std::size_t lengths[] = {1, 7, 33, 1000, 100003};
    for (const std::size_t n : lengths) {
        expect_unaffected({"rng_next_r and rng_fill_r, n " + std::to_string(n), [n] {
                               rng_generator g = RNG_GENERATOR_INIT;
                               rng_seed_r(&g, 12345U);
                               std::vector<double> x(2 * n);
                               for (std::size_t i = 0; i < n; ++i) {
                                   x[i] = rng_next_r(&g);
                               }
                               rng_fill_r(&g, x.data() + n, n);
                               return bits_of_all(x);
                           }});
        expect_unaffected({"rng_next and rng_fill, n " + std::to_string(n), [n] {
                               rng_seed(99U);
                               std::vector<double> x(2 * n);
                               for (std::size_t i = 0; i < n; ++i) {
                                   x[i] = rng_next();
                               }
                               rng_fill(x.data() + n, n);
                               return bits_of_all(x);
                           }});
    }
    constexpr std::size_t n = std::size_t{1} << 19U;  // enough for four threads
    const std::pair<const char*, std::function<void(rng_generator*, double*)>> parallel[] = {
        {"rng_fill_parallel_r",
         [](rng_generator* g, double* x) { rng_fill_parallel_r(g, x, n, 4); }},
        {"rng_fill_uniform_parallel_r",
         [](rng_generator* g, double* x) {
             rng_fill_uniform_parallel_r(g, x, n, 0.0, 0x1p-1022, 4);
         }},
        {"rng_fill_exponential_parallel_r",
         [](rng_generator* g, double* x) { rng_fill_exponential_parallel_r(g, x, n, 4); }},
        {"rng_fill_normal_parallel_r",
         [](rng_generator* g, double* x) { rng_fill_normal_parallel_r(g, x, n, 4); }},
    };
    for (const auto& [name, fill] : parallel) {
        expect_unaffected({name, [fill = fill] {
                               rng_generator g = RNG_GENERATOR_INIT;
                               rng_seed_r(&g, 7U);
                               std::vector<double> x(n);
                               fill(&g, x.data());
                               return bits_of_all(x);
                           }});
    }
}

}  // namespace
