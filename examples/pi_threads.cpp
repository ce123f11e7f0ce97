// pi_threads: a Monte Carlo estimate of pi by block splitting across threads.
//
//   pi_threads [--workers N] [--points N]
//
// The points are consecutive pairs of draws (x, y) of one sequence (seed 1,
// default multiplier), cut into pi::kBlocks fixed blocks (common/pi_blocks.hpp,
// shared with pi_mpi). Workers take blocks in whatever order they come to
// them; for each, a copy of the seeded generator skips to the block's first
// draw and fills a buffer. Each block's hits (x*x + y*y < 1) are an integer,
// and integers add up to the same total in any order, so the output is the
// same byte for byte for any number of workers, and equal to that of one plain
// loop of next() over the whole sequence. Build with -ffp-contract=off, for
// the reason given in common/pi_blocks.hpp.
//
// Exit status: 0 once the estimate is written, or when the reader of standard
// output has gone away first (common/output.hpp); 1, with one line on standard
// error, if standard output cannot take it; 2 for bad arguments.
#include <rng/rng.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <numeric>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "common/output.hpp"
#include "common/pi_blocks.hpp"

namespace {

constexpr auto kBlocks = static_cast<std::size_t>(pi::kBlocks);

constexpr std::uint64_t kMaxWorkers = kBlocks;  // more would have nothing to do

// Total hits with up to `workers` threads; `workers` becomes the number that ran.
std::uint64_t total_hits(std::uint64_t points, std::uint64_t& workers) {
    const rng::generator seeded(1U);
    std::vector<std::uint64_t> hits(kBlocks);  // each slot written by one thread
    std::atomic<std::size_t> next_block{0};
    auto work = [&] {
        for (std::size_t b = next_block++; b < kBlocks; b = next_block++) {
            hits[b] = pi::block_hits(seeded, points, b);
        }
    };

    std::vector<std::thread> threads;
    try {
        while (threads.size() + 1 < workers) {
            threads.emplace_back(work);
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the ones running share the blocks, and
        // the total is the same.
    }
    work();  // the main thread is a worker too
    for (std::thread& t : threads) {
        t.join();
    }
    workers = threads.size() + 1;

    return std::accumulate(hits.begin(), hits.end(), std::uint64_t{0});
}

constexpr const char* kUsage = "usage: pi_threads [--workers N] [--points N]\n";

int run(int argc, char** argv) {
    const unsigned hardware = std::thread::hardware_concurrency();
    std::uint64_t workers = std::clamp<std::uint64_t>(hardware, 1, kMaxWorkers);
    std::uint64_t points = pi::kDefaultPoints;

    for (int i = 1; i < argc; i += 2) {  // an option and its value
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            errno = 0;
            std::fputs(kUsage, stdout);
            return output::finish("pi_threads");
        }
        const bool is_workers = arg == "--workers";
        if (!is_workers && arg != "--points") {
            std::fprintf(stderr, "pi_threads: unknown argument '%s'; %s", argv[i], kUsage);
            return 2;
        }
        if (i + 1 == argc) {
            std::fprintf(stderr, "pi_threads: %s needs a value\n", argv[i]);
            return 2;
        }
        const std::uint64_t max = is_workers ? kMaxWorkers : pi::kMaxPoints;
        if (!pi::parse_count(argv[i + 1], max, is_workers ? workers : points)) {
            std::fprintf(stderr,
                         "pi_threads: %s needs a whole number from 1 to %" PRIu64 ", got '%s'\n",
                         argv[i], max, argv[i + 1]);
            return 2;
        }
    }

    const std::uint64_t hits = total_hits(points, workers);
    std::fprintf(stderr, "pi_threads: workers = %" PRIu64 "\n", workers);
    const double estimate = 4.0 * static_cast<double>(hits) / static_cast<double>(points);
    errno = 0;
    std::printf("points = %" PRIu64 "\nhits = %" PRIu64 "\npi ~= %.9f\n", points, hits, estimate);
    return output::finish("pi_threads");
}

}  // namespace

int main(int argc, char** argv) {
    output::ignore_sigpipe();
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {  // no memory to be had
        std::fprintf(stderr, "pi_threads: %s\n", e.what());
        return 1;
    }
}
