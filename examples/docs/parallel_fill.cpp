#include <rng/rng.hpp>

#include <cstdint>
#include <cstdio>
#include <vector>

int main() {
    const std::size_t n = std::size_t{1} << 22;  // 4 Mi normals
    std::vector<double> serial(n);
    std::vector<double> parallel(n);
    rng::generator one(1);
    rng::generator all(1);
    one.fill_normal(serial.data(), n);             // one thread
    all.fill_normal_parallel(parallel.data(), n);  // every core the process may use
    std::printf("%s\n", serial == parallel && one == all ? "true" : "false");  // true

    // Integers below a bound: fixed blocks of steps, the same for any threads.
    constexpr std::size_t blocks = 64;
    constexpr std::size_t per_block = 1000;  // dice per block
    constexpr std::int64_t steps = 1004;     // 1000 calls of below(6) take at most 1004 steps
    std::vector<std::uint32_t> dice(blocks * per_block);
    const rng::generator seeded(1);
    for (std::size_t k = 0; k < blocks; ++k) {  // each k on any thread, in any order
        rng::generator g = seeded;
        g.skip(static_cast<std::int64_t>(k) * steps);
        g.fill_below(dice.data() + k * per_block, per_block, 6);
    }
    std::printf("%u %u\n", dice[0], dice[per_block]);  // 0 2
    return 0;
}
