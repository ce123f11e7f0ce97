// The parallel fills, internal to the library: one stream split into blocks by
// skip. Block k starts where the serial fill would be after the blocks before
// it, so the blocks written side by side by any number of threads are the
// bytes of one serial fill, and the generator ends where that fill leaves it.
#ifndef RNG_SRC_PARALLEL_PARALLEL_HPP
#define RNG_SRC_PARALLEL_PARALLEL_HPP

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "rng/rng.h"

namespace rng::detail {

// Threads a fill runs on at most, whatever it is asked for.
constexpr unsigned max_fill_threads = 256;

// The threads this process may run on (its affinity mask where the system
// has one), at least 1.
unsigned available_threads() noexcept;

// Runs run(k) for k = 1..count-1 on threads of their own and run(0) on the
// calling thread, and returns when all have finished: no thread outlives the
// call. A thread that cannot be started has its part run on the calling
// thread. count <= max_fill_threads.
void run_on_threads(unsigned count, void (*run)(void*, unsigned), void* context) noexcept;

// Elements per thread below which another thread costs more than it saves:
// starting one takes tens of microseconds, about what one core needs to
// write a megabyte of draws or a few ten thousand normals.
constexpr std::size_t min_block_words = std::size_t{1} << 17U;
constexpr std::size_t min_block_variates = std::size_t{1} << 14U;

// The number of threads a fill of n elements uses: threads (0 for
// available_threads()), capped at max_fill_threads, and at one per min_block
// elements, so that each thread has enough work to be worth starting.
inline unsigned threads_for(std::size_t n, unsigned threads, std::size_t min_block) noexcept {
    unsigned t = threads == 0U ? available_threads() : threads;
    if (t > max_fill_threads) {
        t = max_fill_threads;
    }
    const std::size_t most = n / (min_block == 0U ? 1U : min_block);
    if (most < t) {
        t = most == 0U ? 1U : static_cast<unsigned>(most);
    }
    return t;
}

// The start of block k of count over out[0..n): about k n / count, moved down
// so that the block starts on a 64-byte line of out where elements can (no
// two threads then write one cache line, and streaming stores start whole
// lines). Increasing in k; block 0 starts at 0 and block count at n.
template <class T>
std::size_t block_start(const T* out, std::size_t n, unsigned k, unsigned count) noexcept {
    if (k == 0U) {
        return 0U;
    }
    if (k >= count) {
        return n;
    }
    const std::size_t share = n / count;
    const std::size_t p = share * k + (n % count) * k / count;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(out);
    if (address % sizeof(T) != 0U || sizeof(T) > 64U) {
        return p;
    }
    const std::size_t past = ((address + p * sizeof(T)) % 64U) / sizeof(T);
    return p - (past <= p ? past : p);
}

// Bytes per piece of the fills that memory bounds (draws and states, written
// with streaming stores): their threads take pieces of this size in turn, so
// that a thread that starts late, or shares its core with other work, leaves
// the pieces it does not reach to the others instead of holding up the join,
// and one slow piece costs the join a fraction of a millisecond.
constexpr std::size_t piece_bytes = std::size_t{2} << 20U;

// Elements per piece of the parallel fills of normals and exponentials,
// which computation bounds and whose stores are the same whatever the
// piece's size: some 0.2 ms of one core's work, so that the threads finish
// together when they do not all get a core of their own.
constexpr std::size_t piece_variates = std::size_t{1} << 16U;

// Pieces one fill is split into at most: block_start's arithmetic needs
// pieces^2 to fit in a size_t, and more would be smaller than worth a claim.
constexpr std::size_t max_pieces = std::size_t{1} << 16U;

// The number of pieces of a fill of n elements on count threads: one per
// thread when piece is 0, else about n / piece, at least count and at most
// max_pieces (never fewer than count).
inline unsigned pieces_for(std::size_t n, unsigned count, std::size_t piece) noexcept {
    if (piece == 0U) {
        return count;
    }
    std::size_t pieces = n / piece + (n % piece != 0U ? 1U : 0U);
    if (pieces > max_pieces) {
        pieces = max_pieces;
    }
    return pieces > count ? static_cast<unsigned>(pieces) : count;
}

// Fills out[0..n) as fill(g, out, n) does, on up to threads threads (0: as
// many as the process may run on), at least min_block elements per thread;
// fill is a serial fill that takes one step per element. The buffer is split
// into pieces_for(n, count, piece) pieces at block_start, and each thread
// takes the next piece not yet taken until none is left: which thread writes
// a piece changes nothing in it, so the bytes are one serial fill's whatever
// the order.
template <class T, class Fill>
void fill_parallel(rng_generator* g, T* out, std::size_t n, unsigned threads, std::size_t min_block,
                   const Fill& fill, std::size_t piece = 0U) noexcept {
    const unsigned count = threads_for(n, threads, min_block);
    if (count <= 1U) {
        fill(g, out, n);
        return;
    }
    struct job {
        rng_generator* g;
        T* out;
        std::size_t n;
        unsigned pieces;
        const Fill* fill;
        std::atomic<unsigned> next;  // the first piece not yet taken
        rng_generator last;          // the last piece's generator, after its fill
    } work{g, out, n, pieces_for(n, count, piece), &fill, {0U}, *g};
    run_on_threads(
        count,
        [](void* context, unsigned) {
            job& w = *static_cast<job*>(context);
            // Relaxed: the pieces share nothing, and the join publishes them.
            for (unsigned k = w.next.fetch_add(1U, std::memory_order_relaxed); k < w.pieces;
                 k = w.next.fetch_add(1U, std::memory_order_relaxed)) {
                const std::size_t begin = block_start(w.out, w.n, k, w.pieces);
                const std::size_t end = block_start(w.out, w.n, k + 1U, w.pieces);
                rng_generator block = *w.g;
                // The multiplier's powers repeat every 2^30 steps.
                rng_skip_r(&block, static_cast<std::int64_t>(begin & 0x3FFFFFFFU));
                (*w.fill)(&block, w.out + begin, end - begin);
                if (k + 1U == w.pieces) {
                    w.last = block;
                }
            }
        },
        &work);
    *g = work.last;
}

}  // namespace rng::detail

#endif  // RNG_SRC_PARALLEL_PARALLEL_HPP
