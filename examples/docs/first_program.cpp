#include <rng/rng.hpp>

#include <cstdio>
#include <vector>

int main() {
    rng::generator g(2024);               // seeded; stored as 2025
    g.skip(5000000);                      // past draws 1 to 5,000,000
    std::vector<double> block(1000000);   // draws 5,000,001 to 6,000,000 ...
    g.fill(block.data(), block.size());   // ... in one call
    std::printf("%.17g\n", block[0]);     // 0.56484444183329086
    std::printf("%.17g\n", g.next());     // 0.032520902575943207, in (0, 1)
    std::printf("%u\n", g.below(6) + 1);  // 5, a die without bias (docs/variates.md)
    return 0;
}
