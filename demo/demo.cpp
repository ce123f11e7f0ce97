#include "demo.hpp"

#include <type_traits>

#include "rng/rng.hpp"

std::int32_t dice(std::int32_t faces) noexcept {
    const double n = static_cast<double>(faces);
    const double u = rng_next();
    if (faces == 0) {
        return 0;
    }
    // |u * n| < |faces| <= 2^31, so the truncation is always in range, and
    // t % faces cannot overflow because t never equals INT32_MIN.
    const auto t = static_cast<std::int32_t>(u * n);
    return t % faces;
}

std::uint32_t seed_from_clock(std::clock_t reading) noexcept {
    static_assert(std::is_integral_v<std::clock_t>,
                  "the clock reading is reduced modulo 2^32 as an integer");
    // Integer to unsigned conversion is reduction modulo 2^32 by definition.
    return static_cast<std::uint32_t>(reading);
}

bool run_demo(std::clock_t reading, std::ostream& out) {
    rng_seed(seed_from_clock(reading));
    const double alpha = rng_next();
    out << "alpha = " << alpha << std::endl;
    const std::int32_t points = dice(6) + 1;
    out << "dice: " << points << " points" << std::endl;
    return static_cast<bool>(out);
}
