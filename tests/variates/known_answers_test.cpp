// The variates against the variate_* records of the one table of known answers
// (written from docs/variates.md by write_known_answers.py), through the C++
// members, the C _r forms, the process-wide forms and the fills.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "rng/rng.hpp"
#include "vectors.hpp"

namespace {

// Replays recorded variate results through the C++ members, the fills and both C forms, and
// requires the same eight values and the same final state from each. read_cases turns the table's
// records into known_case values, and the test restores a generator to the recorded multiplier and
// state before every pass, so no pass depends on an earlier one. run drives the C++ side; run_c
// drives the C functions on a given generator or, with a null pointer, on the process-wide one.
// Doubles travel as 64-bit patterns inside std::int64_t, which makes each comparison exact to the
// bit.
struct known_case {
    std::string name;
    std::uint32_t multiplier;
    std::uint32_t start;
    std::int64_t arg1;
    std::int64_t arg2;
    std::uint32_t final_state;
    std::vector<std::int64_t> values;
};

// The variate_* records of the one table of known answers.
std::vector<known_case> read_cases() {
    std::vector<known_case> cases;
    for (const char* name : {"below", "uniform", "exponential", "normal", "shuffle"}) {
        const std::string key = std::string("variate_") + name;
        // Three of the variates return doubles, whose fields are read with hex as bit patterns;
        // below and shuffle hold plain integers.
        const bool doubles = key != "variate_below" && key != "variate_shuffle";
        // Fields after multiplier and state: the arguments, then the state after.
        const std::size_t args = key == "variate_uniform" ? 2U : doubles ? 0U : 1U;
        for (const vectors::record& r : vectors::all(key)) {
            known_case c;
            c.name = name;
            c.multiplier = r.u32(0);
            c.start = r.u32(1);
            // An argument the record does not have becomes 0, so the fields that follow must be
            // located with args and not with fixed positions.
            c.arg1 = args == 0U ? 0 : doubles ? static_cast<std::int64_t>(r.hex(2)) : r.i64(2);
            c.arg2 = args == 2U ? static_cast<std::int64_t>(r.hex(3)) : 0;
            // The final state is field 4 for uniform, 3 for below and shuffle, 2 for exponential
            // and normal; the values start one field later.
            c.final_state = r.u32(2U + args);
            for (std::size_t i = 3U + args; i < r.size(); ++i) {
                c.values.push_back(doubles ? static_cast<std::int64_t>(r.hex(i)) : r.i64(i));
            }
            cases.push_back(c);
        }
    }
    return cases;
}

double double_of(std::int64_t bits) {
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Equality on these bits tells -0.0 from 0.0 and lets a NaN match itself, neither of which == on
// doubles does.
std::int64_t bits_of(double x) {
    std::int64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Eight results of the case's variate, by calls (fill false) or by one fill.
std::vector<std::int64_t> run(const known_case& c, rng::generator& g, bool fill) {
    // The recorded values are the order in which 0 to 7 end up. Both settings of fill take this
    // same path.
    if (c.name == "shuffle") {
        std::vector<std::uint32_t> items{0, 1, 2, 3, 4, 5, 6, 7};
        rng::shuffle(items.begin(), items.end(), g);
        return {items.begin(), items.end()};
    }
    if (c.name == "below") {
        const auto bound = static_cast<std::uint32_t>(c.arg1);
        std::vector<std::uint32_t> u(8);
        if (fill) {
            g.fill_below(u.data(), u.size(), bound);
        } else {
            for (std::uint32_t& x : u) {
                x = g.below(bound);
            }
        }
        return {u.begin(), u.end()};
    }
    // Only uniform reads a and b; for exponential and normal both are 0.0, from the zeros stored
    // by read_cases.
    const double a = double_of(c.arg1);
    const double b = double_of(c.arg2);
    std::vector<double> d(8);
    if (fill) {
        c.name == "uniform"       ? g.fill_uniform(d.data(), d.size(), a, b)
        : c.name == "exponential" ? g.fill_exponential(d.data(), d.size())
                                  : g.fill_normal(d.data(), d.size());
    } else {
        for (double& x : d) {
            x = c.name == "uniform"       ? g.uniform(a, b)
                : c.name == "exponential" ? g.exponential()
                                          : g.normal();
        }
    }
    std::vector<std::int64_t> out;
    out.reserve(d.size());
    for (const double x : d) {
        out.push_back(bits_of(x));
    }
    return out;
}

// The same through the C interface: _r forms, or the process-wide ones.
std::vector<std::int64_t> run_c(const known_case& c, rng_generator* g) {
    // The argument is converted both ways before the variate is known. For uniform, bound is just
    // the low 32 bits of a bit pattern and goes unread.
    const auto bound = static_cast<std::uint32_t>(c.arg1);
    const double a = double_of(c.arg1);
    const double b = double_of(c.arg2);
    std::vector<std::int64_t> out;
    if (c.name == "shuffle") {
        std::uint32_t items[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        g != nullptr ? rng_shuffle_r(g, items, 8, sizeof items[0])
                     : rng_shuffle(items, 8, sizeof items[0]);
        // Two pointers select the iterator-range constructor, which widens each item to the type
        // of the recorded values.
        return {std::begin(items), std::end(items)};
    }
    for (int i = 0; i < 8; ++i) {
        if (c.name == "below") {
            out.push_back(g != nullptr ? rng_below_r(g, bound) : rng_below(bound));
        } else if (c.name == "uniform") {
            out.push_back(bits_of(g != nullptr ? rng_uniform_r(g, a, b) : rng_uniform(a, b)));
        } else if (c.name == "exponential") {
            out.push_back(bits_of(g != nullptr ? rng_exponential_r(g) : rng_exponential()));
        } else if (c.name == "normal") {
            out.push_back(bits_of(g != nullptr ? rng_normal_r(g) : rng_normal()));
        }
    }
    return out;
}

TEST(Variates, KnownAnswersInEveryInterface) {
    const std::vector<known_case> cases = read_cases();
    // Without a minimum count, a table that yielded no records would let the loop below pass
    // without checking anything.
    ASSERT_GE(cases.size(), 200U);
    for (const known_case& c : cases) {
        SCOPED_TRACE(c.name + " multiplier " + std::to_string(c.multiplier) + " start " +
                     std::to_string(c.start) + " args " + std::to_string(c.arg1) + " " +
                     std::to_string(c.arg2));
        const std::uint32_t saved[3] = {c.multiplier, c.start, c.start};
        for (const bool fill : {false, true}) {
            rng::generator g;
            g.restore({c.multiplier, c.start, c.start});
            EXPECT_EQ(run(c, g, fill), c.values) << (fill ? "fill" : "calls");
            // Right values with a wrong state would mean that a different number of steps was
            // taken, which only later draws would show.
            EXPECT_EQ(g.get_state(), c.final_state) << (fill ? "fill" : "calls");
        }
        rng_generator r;
        rng_restore_r(&r, saved);
        EXPECT_EQ(run_c(c, &r), c.values) << "_r";
        EXPECT_EQ(rng_get_state_r(&r), c.final_state) << "_r";
        // The process-wide generator outlives each case, so it has to be put back to the recorded
        // start here.
        rng_restore(saved);
        EXPECT_EQ(run_c(c, nullptr), c.values) << "process-wide";
        EXPECT_EQ(rng_get_state(), c.final_state) << "process-wide";
    }
    // Other tests in the same process would otherwise inherit the multiplier of the last case.
    rng_set_multiplier(DEFAULT_MULTIPLIER);
}

}  // namespace
