// The fill path a test expects the library to choose in this process.
#ifndef RNG_TESTS_SUPPORT_FILL_PATHS_HPP
#define RNG_TESTS_SUPPORT_FILL_PATHS_HPP

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace test {

// The paths this processor has, the one the library picks by itself first.
inline std::vector<std::string> fill_paths_here() {
    std::vector<std::string> paths;
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        if (__builtin_cpu_supports("avx512f")) {
            paths.emplace_back("avx512");
        }
        paths.emplace_back("avx2");
    }
#endif
#if defined(__aarch64__)
    paths.emplace_back("neon");
#endif
    paths.emplace_back("portable");
    return paths;
}

// RNG_FILL forces a path this processor has, by its name in any case; any
// other value leaves the automatic choice.
inline std::string expected_fill_path() {
    const std::vector<std::string> here = fill_paths_here();
    const char* forced = std::getenv("RNG_FILL");
    if (forced == nullptr) {
        return here.front();
    }
    std::string name = forced;
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const std::string& path : here) {
        if (name == path) {
            return name;
        }
    }
    return here.front();
}

}  // namespace test

#endif  // RNG_TESTS_SUPPORT_FILL_PATHS_HPP
