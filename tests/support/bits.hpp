// The bit pattern of a double, for comparing draws exactly (a NaN or -0.0
// compares by its bits too).
#ifndef RNG_TESTS_SUPPORT_BITS_HPP
#define RNG_TESTS_SUPPORT_BITS_HPP

#include <cstdint>
#include <cstring>

namespace test {

inline std::uint64_t bits_of(double x) noexcept {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline double from_bits(std::uint64_t b) noexcept {
    double x = 0.0;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

}  // namespace test

#endif  // RNG_TESTS_SUPPORT_BITS_HPP
