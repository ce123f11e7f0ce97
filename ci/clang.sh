# clang++ with the strict warning set as errors, and every test.
description="clang++: strict warnings as errors, all tests"
packages=(git cmake make g++ libgtest-dev pkg-config clang libclang-rt-14-dev libbenchmark-dev)
step_main() {
    cmake -S . -B build-ci/clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
        -DRNG_BUILD_TESTS=ON -DRNG_WARNINGS_AS_ERRORS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
    cmake --build build-ci/clang -j "$jobs" --clean-first
    ctest --test-dir build-ci/clang -j "$jobs"
}
