// The block code that pi_threads and pi_mpi share: the points of a Monte Carlo
// estimate of pi are consecutive pairs of draws (x, y) of one sequence, cut
// into kBlocks fixed blocks whatever the number of workers; a worker counts the
// hits (x*x + y*y < 1) of a block from its own copy of the seeded generator,
// skipped to the block's first draw. Hit counts are integers, which add up to
// the same total in any order.
//
// Build with floating-point contraction off (-ffp-contract=off, as this
// project's CMake does): a compiler allowed to fuse x*x + y*y into a fused
// multiply-add would count a few points on the circle differently from one
// target to the next.
#ifndef RNG_EXAMPLES_COMMON_PI_BLOCKS_HPP
#define RNG_EXAMPLES_COMMON_PI_BLOCKS_HPP

#include <rng/rng.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace pi {

constexpr std::uint64_t kBlocks = 256;
// One cycle of the generator is 2^30 draws, 2^29 points; more would repeat it.
constexpr std::uint64_t kMaxPoints = std::uint64_t{1} << 29;
constexpr std::uint64_t kDefaultPoints = 100000000;
constexpr std::size_t kChunk = 2048;  // points per fill

// Points [first(b), first(b + 1)) belong to block b: sizes differ by one at most.
inline std::uint64_t first_point(std::uint64_t points, std::uint64_t block) {
    return points * block / kBlocks;  // at most 2^29 * 2^8: no overflow
}

// Hits among the points of one block, from its own generator.
inline std::uint64_t block_hits(const rng::generator& seeded, std::uint64_t points,
                                std::uint64_t block) {
    const std::uint64_t first = first_point(points, block);
    std::uint64_t left = first_point(points, block + 1) - first;
    rng::generator g = seeded;
    g.skip(static_cast<std::int64_t>(2 * first));  // two draws per point

    std::array<double, 2 * kChunk> draws{};
    std::uint64_t hits = 0;
    while (left > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunk));
        g.fill(draws.data(), 2 * n);
        for (std::size_t i = 0; i < n; ++i) {
            const double x = draws[2 * i];
            const double y = draws[2 * i + 1];
            hits += x * x + y * y < 1.0 ? 1U : 0U;
        }
        left -= n;
    }
    return hits;
}

// A whole number from 1 to max, digits only: no sign, no space, no exponent.
inline bool parse_count(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 1 || value > max) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace pi

#endif  // RNG_EXAMPLES_COMMON_PI_BLOCKS_HPP
