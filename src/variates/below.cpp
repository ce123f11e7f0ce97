// rng_below and rng_fill_below: Lemire's multiply-and-reject method on the 30
// varying bits of each state.
#include "arithmetic.hpp"
#include "fill/fill.hpp"
#include "variates/variate.hpp"

namespace {

// Accepts or rejects states[*used..count), writing results to out[*done..n);
// stops when either runs out. Returns the last state used, or x if none.
std::uint32_t below_block(const std::uint32_t* states, std::size_t count, std::size_t* used,
                          std::uint32_t* out, std::size_t n, std::size_t* done,
                          const rng::detail::below_bound& bound, std::uint32_t x) noexcept {
    std::size_t i = *used;
    std::size_t k = *done;
    while (i < count && k < n) {
        x = states[i++];
        std::uint32_t r = 0;
        const bool accepted =
            rng::detail::below_of(rng::detail::word_of(x), bound.n, bound.threshold, &r);
        out[k] = r;  // kept only if accepted: k < n here
        k += accepted ? 1U : 0U;
    }
    *used = i;
    *done = k;
    return x;
}

// Results of the next count states from x, as if none were rejected; sets
// *last to the last state and returns whether a state was rejected. Without
// the compaction the loop vectorises, and with small bounds a rejection is
// rare (2^30 mod n in 2^30), so blocks mostly end here.
RNG_ALWAYS_INLINE inline bool below_kernel(std::uint32_t x, std::uint32_t a, std::uint32_t* out,
                                           std::size_t count, std::uint32_t n,
                                           std::uint32_t threshold, std::uint32_t* last) noexcept {
    std::uint32_t rejected = 0;
    *last = rng::detail::each_state(x, a, count, [&](std::size_t i, std::uint32_t state) {
        const std::uint64_t m = std::uint64_t{rng::detail::word_of(state)} * n;
        out[i] = static_cast<std::uint32_t>(m >> 30U);
        rejected |= static_cast<std::uint32_t>(m & 0x3FFFFFFFU) < threshold ? 1U : 0U;
    });
    return rejected != 0U;
}

// below_kernel in a function of its own: inlined into the fill, GCC 12 makes
// the loop half as slow again (0.79 against 0.52 ns per value, bound 6).
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline))
#endif
bool below_plain(std::uint32_t x, std::uint32_t a, std::uint32_t* out, std::size_t count,
                 std::uint32_t n, std::uint32_t threshold, std::uint32_t* last) noexcept {
    return below_kernel(x, a, out, count, n, threshold, last);
}

}  // namespace

namespace rng::detail {
namespace {

struct below {
    static below_bound prepare(std::uint32_t state, std::uint32_t bound) noexcept {
        return below_bound_of(bound, state);
    }
    // One step, and one more for each rejected state.
    static std::uint32_t draw(rng_generator* g, const below_bound& b) noexcept {
        std::uint32_t r = 0;
        do {
            g->state_ = step(g->state_, g->multiplier_);
        } while (!below_of(word_of(g->state_), b.n, b.threshold, &r));
        return r;
    }
    static void fill(rng_generator* g, std::uint32_t* out, std::size_t n,
                     const below_bound& b) noexcept {
        // n is at most 2^32 - 1 here (0 counts as 1).
        const auto n32 = static_cast<std::uint32_t>(b.n);
        // The fill path's vector kernel where it has one (it streams past the
        // streaming threshold itself).
        if (fill_below_vector(g, out, n, n32, b.threshold)) {
            return;
        }
        // Past the streaming threshold, block by block through the cache.
        if (fill_through_stream(
                g, out, n,
                [&b](rng_generator* h, std::uint32_t* to, std::size_t c) { fill(h, to, c, b); })) {
            return;
        }
        std::uint32_t buffer[block];
        std::size_t done = 0;
        std::uint32_t x = g->state_;
        while (done < n) {
            // Enough states for what is left if nothing is rejected; rejections
            // take more blocks.
            const std::size_t left = n - done;
            const std::size_t count = left < block ? left : block;
            std::uint32_t last = x;
            if (!below_plain(x, g->multiplier_, out + done, count, n32, b.threshold, &last)) {
                done += count;
                x = last;
            } else {
                // Again, one state at a time, keeping only the accepted.
                states(buffer, count, x, g->multiplier_);
                std::size_t used = 0;
                x = below_block(buffer, count, &used, out, n, &done, b, x);
            }
        }
        g->state_ = x;
    }
};

}  // namespace
}  // namespace rng::detail

RNG_VARIATE_WITH(below, std::uint32_t, rng::detail::below, (std::uint32_t bound), (bound))
