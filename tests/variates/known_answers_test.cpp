// The variates against the variate_* records of the one table of known answers
// (written from docs/variates.md by write_known_answers.py), through the C++
// members, the C _r forms, the process-wide forms and the fills. The table
// declares each variate (its `variate` records); this test follows them.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "rng/rng.hpp"
#include "variate_calls.hpp"
#include "vectors.hpp"

namespace {

TEST(Variates, KnownAnswersInEveryInterface) {
    const std::map<std::string, test::variate_calls>& known = test::known_variates();
    std::set<std::string> declared;
    std::size_t cases = 0;
    for (const vectors::record& d : vectors::all("variate")) {
        const std::string name = d.text(0);
        declared.insert("variate_" + name);
        const auto found = known.find(name);
        ASSERT_NE(found, known.end()) << "the known answers declare variate " << name
                                      << ", which variate_calls.h lacks (configure again)";
        const test::variate_calls& calls = found->second;
        std::vector<std::string> arguments;
        for (std::size_t i = 2; i < d.size(); ++i) {
            arguments.push_back(d.text(i));
        }
        ASSERT_EQ(d.text(1), calls.result) << "the result of " << name;
        ASSERT_EQ(arguments, calls.arguments) << "the arguments of " << name;
        for (const vectors::record& r : vectors::all("variate_" + name)) {
            SCOPED_TRACE(r.where());
            test::values args;
            for (std::size_t i = 0; i < arguments.size(); ++i) {
                args.push_back(arguments[i] == "double" ? r.hex(2 + i) : r.u32(2 + i));
            }
            const std::size_t after = 2 + arguments.size();
            test::values want;
            for (std::size_t i = after + 1; i < r.size(); ++i) {
                want.push_back(calls.result == "double" ? r.hex(i) : r.u64(i));
            }
            // A shuffle's record holds one order; the others one value a call.
            const std::size_t n = calls.result == "order" ? 1U : want.size();
            for (const test::face f : test::faces) {
                rng::generator g;
                g.restore({r.u32(0), r.u32(1), r.u32(1)});
                EXPECT_EQ(calls.run(f, g, args, n), want) << test::name_of(f);
                EXPECT_EQ(g.get_state(), r.u32(after)) << test::name_of(f);
            }
            ++cases;
        }
    }
    // Every variate_* kind of the table is declared, so none goes unread.
    for (const std::string& key : vectors::keys()) {
        if (key.rfind("variate_", 0) == 0) {
            EXPECT_EQ(declared.count(key), 1U) << "the known answers hold records of kind " << key
                                               << ", which no variate record declares";
        }
    }
    EXPECT_GE(cases, 200U);
    rng_set_multiplier(DEFAULT_MULTIPLIER);
}

}  // namespace
