// The portable path of fill: plain C++ over independent lanes.
#include "arithmetic.hpp"
#include "fill/fill.hpp"

namespace rng::detail {

// Lane j holds the state of draw i + j; all lanes advance by a^lanes at once.
// They are independent, so the loops over j become vector code.
constexpr std::size_t lanes = 16;

std::uint32_t fill_portable(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept {
    std::size_t i = 0;
    // The unseeded state 0 stays 0; every other state stays nonzero (a is
    // odd), so the lanes below never convert a zero.
    if (n >= lanes && x != 0U) {
        std::uint32_t lane[lanes];
        const std::uint32_t advance = start_lanes(lane, x, a);
        for (; n - i >= lanes; i += lanes) {
            x = lane[lanes - 1];
            for (std::size_t j = 0; j < lanes; ++j) {
                // Through a 64-bit integer: the conversion that vectorises best.
                out[i + j] = static_cast<double>(std::uint64_t{lane[j]}) * SCALE;
                lane[j] = step(lane[j], advance);
            }
        }
    }
    return fill_serial(out, i, n, x, a);
}

std::uint32_t fill_states_portable(std::uint32_t* out, std::size_t n, std::uint32_t x,
                                   std::uint32_t a) noexcept {
    std::size_t i = 0;
    if (n >= lanes) {
        std::uint32_t lane[lanes];
        const std::uint32_t advance = start_lanes(lane, x, a);
        for (; n - i >= lanes; i += lanes) {
            x = lane[lanes - 1];
            for (std::size_t j = 0; j < lanes; ++j) {
                out[i + j] = lane[j];
                lane[j] = step(lane[j], advance);
            }
        }
    }
    return fill_states_serial(out, i, n, x, a);
}

}  // namespace rng::detail
