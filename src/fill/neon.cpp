// The NEON path of fill. The conversion (vcvtq_f64_u64) is exact and gives
// +0.0 for a zero state in every rounding mode. NEON is part of every aarch64
// processor, so this path needs no run-time check.
#include "arithmetic.hpp"
#include "fill/fill.hpp"

#ifdef RNG_HAVE_FILL_NEON

#include <arm_neon.h>

namespace rng::detail {

namespace {

// The draws of four states, written to out[0..4): each state widened to 64
// bits and converted (exact), then the one rounded multiply.
inline void put4(double* out, uint32x4_t states, float64x2_t scale) {
    vst1q_f64(out, vmulq_f64(vcvtq_f64_u64(vmovl_u32(vget_low_u32(states))), scale));
    vst1q_f64(out + 2, vmulq_f64(vcvtq_f64_u64(vmovl_high_u32(states)), scale));
}

// Four vectors of four lanes: lane j of vector k holds the state of value
// i + 4k + j, and every lane advances by a^16 per block. put(out + i, v)
// writes the values of the four states of v. Sets done to the count written
// (a multiple of 16; 0 when n < 16) and returns the state of the last one
// (x when none).
template <class T, class Put>
inline std::uint32_t blocks(T* out, std::size_t n, std::uint32_t x, std::uint32_t a,
                            std::size_t& done, Put put) noexcept {
    constexpr std::size_t block = 16;
    std::size_t i = 0;
    if (n >= block) {
        std::uint32_t start[block];
        const uint32x4_t advance = vdupq_n_u32(start_lanes(start, x, a));  // a^16
        uint32x4_t v0 = vld1q_u32(start);
        uint32x4_t v1 = vld1q_u32(start + 4);
        uint32x4_t v2 = vld1q_u32(start + 8);
        uint32x4_t v3 = vld1q_u32(start + 12);
        for (;;) {
            put(out + i, v0);
            put(out + i + 4, v1);
            put(out + i + 8, v2);
            put(out + i + 12, v3);
            i += block;
            if (n - i < block) {
                break;
            }
            v0 = vmulq_u32(v0, advance);
            v1 = vmulq_u32(v1, advance);
            v2 = vmulq_u32(v2, advance);
            v3 = vmulq_u32(v3, advance);
        }
        x = vgetq_lane_u32(v3, 3);
    }
    done = i;
    return x;
}

}  // namespace

std::uint32_t fill_neon(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept {
    const float64x2_t scale = vdupq_n_f64(SCALE);
    std::size_t i = 0;
    x = blocks(out, n, x, a, i, [scale](double* p, uint32x4_t v) { put4(p, v, scale); });
    return fill_serial(out, i, n, x, a);
}

std::uint32_t fill_states_neon(std::uint32_t* out, std::size_t n, std::uint32_t x,
                               std::uint32_t a) noexcept {
    std::size_t i = 0;
    x = blocks(out, n, x, a, i, [](std::uint32_t* p, uint32x4_t v) { vst1q_u32(p, v); });
    return fill_states_serial(out, i, n, x, a);
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_NEON
