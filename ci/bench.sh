# One brief run of the benchmark suite: it builds and every benchmark runs.
description="benchmarks: one brief run"
packages=(git cmake make g++ libgtest-dev pkg-config libbenchmark-dev)
step_main() {
    cmake -S . -B build-ci/bench -DRNG_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build build-ci/bench -j "$jobs" --target rng_bench
    ./build-ci/bench/bench/rng_bench --benchmark_min_time=0.01
}
