#include <rng/rng.hpp>

#include <cstdint>
#include <cstdio>
#include <vector>

int main() {
    const rng::generator seeded(1);
    const std::int64_t first_point_of_block = 1000;
    std::vector<double> buffer(1000);                    // the block's 500 points, x and y
    rng::generator g = seeded;                           // a copy of the seeded generator
    g.skip(2 * first_point_of_block);                    // O(log n): two draws per point
    g.fill(buffer.data(), buffer.size());                // the same draws as a loop of next()
    std::printf("%.17g %.17g\n", buffer[0], buffer[1]);  // 0.5944136783949634 0.63537536026014207

    rng::generator loop = seeded;  // one sequential loop gives the same draws
    for (std::int64_t i = 0; i < 2 * first_point_of_block; ++i) {
        loop.next();
    }
    bool same = true;
    for (const double d : buffer) {
        same = same && d == loop.next();
    }
    std::printf("%s\n", same ? "true" : "false");  // true
    return 0;
}
