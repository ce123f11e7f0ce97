// The NEON path of fill. NEON is part of every aarch64 processor, so this path
// needs no run-time check.
#include "rng/fill.hpp"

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

}  // namespace

std::uint32_t fill_neon(double* out, std::size_t n, std::uint32_t x, std::uint32_t a) noexcept {
    // Four vectors of four lanes: lane j of vector k holds the state of draw
    // i + 4k + j, and every lane advances by a^16 per block.
    constexpr std::size_t block = 16;
    std::size_t i = 0;
    if (n >= block) {
        std::uint32_t start[block];
        const uint32x4_t advance = vdupq_n_u32(start_lanes(start, x, a));  // a^16
        const float64x2_t scale = vdupq_n_f64(SCALE);
        uint32x4_t v0 = vld1q_u32(start);
        uint32x4_t v1 = vld1q_u32(start + 4);
        uint32x4_t v2 = vld1q_u32(start + 8);
        uint32x4_t v3 = vld1q_u32(start + 12);
        for (;;) {
            put4(out + i, v0, scale);
            put4(out + i + 4, v1, scale);
            put4(out + i + 8, v2, scale);
            put4(out + i + 12, v3, scale);
            i += block;
            if (n - i < block) {
                break;
            }
            v0 = vmulq_u32(v0, advance);
            v1 = vmulq_u32(v1, advance);
            v2 = vmulq_u32(v2, advance);
            v3 = vmulq_u32(v3, advance);
        }
        x = vgetq_lane_u32(v3, 3);  // the state of the last draw written
    }
    return fill_serial(out, i, n, x, a);
}

}  // namespace rng::detail

#endif  // RNG_HAVE_FILL_NEON
