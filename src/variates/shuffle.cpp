// rng_shuffle: Fisher-Yates from the last element down, with rng_below.
#include "arithmetic.hpp"

#include <cstring>

#include "entry.hpp"
#include "variates/variates.hpp"

namespace {

// Swaps two distinct elements of size bytes through a small buffer.
void swap_bytes(unsigned char* x, unsigned char* y, std::size_t size) noexcept {
    unsigned char buffer[64];
    while (size != 0U) {
        const std::size_t chunk = size < sizeof buffer ? size : sizeof buffer;
        std::memcpy(buffer, x, chunk);
        std::memcpy(x, y, chunk);
        std::memcpy(y, buffer, chunk);
        x += chunk;
        y += chunk;
        size -= chunk;
    }
}

// rng_below for an index bound that may exceed 32 bits: such arrays are
// shuffled with bound 2^32 - 1 above it (no generator reaches more than 2^30
// distinct results anyway).
std::uint32_t below_index(rng_generator* g, std::size_t n) noexcept {
    constexpr std::size_t widest = 0xFFFFFFFFU;
    return rng_below_r(g, static_cast<std::uint32_t>(n < widest ? n : widest));
}

}  // namespace

extern "C" {

void rng_shuffle_r(rng_generator* g, void* base, std::size_t count, std::size_t size) noexcept {
    auto* bytes = static_cast<unsigned char*>(base);
    for (std::size_t i = count; i > 1U; --i) {
        const std::size_t j = below_index(g, i);
        if (j != i - 1U) {
            swap_bytes(bytes + j * size, bytes + (i - 1U) * size, size);
        }
    }
}

void rng_shuffle(void* base, std::size_t count, std::size_t size) noexcept {
    rng_shuffle_r(rng::detail::process_wide(), base, count, size);
}

}  // extern "C"
