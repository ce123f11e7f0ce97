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
// byte for byte for any number of ranks. The block code is shared with
// pi_threads (common/pi_blocks.hpp); build with -ffp-contract=off, for the
// reason given there.
#include <mpi.h>
#include <rng/rng.hpp>

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "common/output.hpp"
#include "common/pi_blocks.hpp"

namespace {

using pi::kBlocks;
using pi::kMaxPoints;

// The point count from the arguments, or 0 after rank 0 has said what is wrong.
std::uint64_t parse_points(int argc, char** argv, bool speak) {
    std::uint64_t points = pi::kDefaultPoints;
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
        if (!pi::parse_count(argv[i + 1], kMaxPoints, points)) {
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
    output::ignore_sigpipe();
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
        mine += pi::block_hits(seeded, points, b);
    }
    std::uint64_t hits = 0;
    MPI_Reduce(&mine, &hits, 1, MPI_UINT64_T, MPI_SUM, 0, MPI_COMM_WORLD);

    int status = 0;
    if (rank == 0) {
        const double estimate = 4.0 * static_cast<double>(hits) / static_cast<double>(points);
        errno = 0;
        std::printf("points = %" PRIu64 "\nhits = %" PRIu64 "\npi ~= %.9f\n", points, hits,
                    estimate);
        status = output::finish("pi_mpi");
    }
    MPI_Finalize();
    return status;
}
