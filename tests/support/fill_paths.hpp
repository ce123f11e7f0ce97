// The fill path a test expects the library to choose in this process.
#ifndef RNG_TESTS_SUPPORT_FILL_PATHS_HPP
#define RNG_TESTS_SUPPORT_FILL_PATHS_HPP

#include <cctype>
#include <cstdlib>
#include <string>

namespace test {

// The path the library picks by itself on this processor.
inline std::string automatic_fill_path() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return "avx2";
    }
#endif
#if defined(__aarch64__)
    return "neon";
#else
    return "portable";
#endif
}

// RNG_FILL forces the portable path or a path this processor has, by its name
// in any case; any other value leaves the automatic choice.
inline std::string expected_fill_path() {
    std::string automatic = automatic_fill_path();
    const char* forced = std::getenv("RNG_FILL");
    if (forced == nullptr) {
        return automatic;
    }
    std::string name = forced;
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name == "portable" || name == automatic ? name : automatic;
}

}  // namespace test

#endif  // RNG_TESTS_SUPPORT_FILL_PATHS_HPP
