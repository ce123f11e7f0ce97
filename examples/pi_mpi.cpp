// pi_mpi: the Monte Carlo estimate of pi of pi_threads, split across MPI ranks.
//
//   mpiexec -n RANKS pi_mpi [--points N]
//
// The same kBlocks blocks of one sequence (seed 1, default multiplier), the
// same points (consecutive pairs of draws) and the same output as pi_threads:
// rank r counts the hits of blocks r, r + RANKS, r + 2 RANKS, ..., each from a
// copy of the seeded generator skipped to the block's first draw; an integer
// MPI_SUM reduction brings the counts to rank 0, which prints them. Integer
// sums do not depend on the order of the reduction, so the output is the same
// byte for byte for any number of ranks. Build with -ffp-contract=off, for the
// reason given in pi_threads.cpp.
#include <mpi.h>
#include <rng/rng.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

constexpr std::uint64_t kBlocks = 256;
constexpr std::uint64_t kMaxPoints = std::uint64_t{1} << 29;  // one cycle: 2^30 draws
constexpr std::uint64_t kDefaultPoints = 100000000;
constexpr std::size_t kChunk = 2048;  // points per fill

// Points [first(b), first(b + 1)) belong to block b: sizes differ by one at most.
std::uint64_t first_point(std::uint64_t points, std::uint64_t block) {
    return points * block / kBlocks;
}

// Hits among the points of one block, from its own generator.
std::uint64_t block_hits(const rng::generator& seeded, std::uint64_t points, std::uint64_t block) {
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
bool parse_count(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 1 || value > max) {
        return false;
    }
    out = value;
    return true;
}

// The point count from the arguments, or 0 after rank 0 has said what is wrong.
std::uint64_t parse_points(int argc, char** argv, bool speak) {
    std::uint64_t points = kDefaultPoints;
    for (int i = 1; i < argc; i += 2) {  // an option and its value
        const std::string_view arg = argv[i];
        if (arg != "--points") {
            if (speak) {
                std::fprintf(stderr, "pi_mpi: unknown argument '%s'; usage: pi_mpi [--points N]\n",
                             argv[i]);
            }
            return 0;
        }
        if (i + 1 == argc) {
            if (speak) {
                std::fputs("pi_mpi: --points needs a value\n", stderr);
            }
            return 0;
        }
        if (!parse_count(argv[i + 1], kMaxPoints, points)) {
            if (speak) {
                std::fprintf(stderr,
                             "pi_mpi: --points needs a whole number from 1 to %" PRIu64
                             ", got '%s'\n",
                             kMaxPoints, argv[i + 1]);
            }
            return 0;
        }
    }
    return points;
}

}  // namespace

int main(int argc, char** argv) {
    MPI_Init(&argc, &argv);
    int rank = 0;
    int ranks = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);

    // Every rank sees the same arguments and comes to the same verdict.
    const std::uint64_t points = parse_points(argc, argv, rank == 0);
    if (points == 0) {
        MPI_Finalize();
        return 2;
    }

    const rng::generator seeded(1U);
    std::uint64_t mine = 0;
    for (auto b = static_cast<std::uint64_t>(rank); b < kBlocks;
         b += static_cast<std::uint64_t>(ranks)) {
        mine += block_hits(seeded, points, b);
    }
    std::uint64_t hits = 0;
    MPI_Reduce(&mine, &hits, 1, MPI_UINT64_T, MPI_SUM, 0, MPI_COMM_WORLD);

    int status = 0;
    if (rank == 0) {
        const double estimate = 4.0 * static_cast<double>(hits) / static_cast<double>(points);
        std::printf("points = %" PRIu64 "\nhits = %" PRIu64 "\npi ~= %.9f\n", points, hits,
                    estimate);
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
            std::fputs("pi_mpi: cannot write to standard output\n", stderr);
            status = 1;
        }
    }
    MPI_Finalize();
    return status;
}
