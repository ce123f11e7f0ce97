# clang++ with the strict warning set as errors, and every test.
description="clang++: strict warnings as errors, the tests of the library it builds"
packages=(git cmake make g++ libgtest-dev pkg-config clang libclang-rt-14-dev libbenchmark-dev)
step_main() {
    cmake -S . -B build-ci/clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
        -DRNG_BUILD_TESTS=ON -DRNG_WARNINGS_AS_ERRORS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
    cmake --build build-ci/clang -j "$jobs" --clean-first
    # The tests that build a library of their own from the sources (R, JavaScript,
    # Python, the builds outside CMake with each compiler, clang's among them)
    # and the statistical battery (which reads bits the cycle tests compare) ask
    # nothing of this build: the test step runs them, and the kernels' walk of
    # the whole cycle, the costliest test (the other walks of the cycle run here).
    ctest --test-dir build-ci/clang -j "$jobs" -LE '^(r|js|python|battery)$' \
        -E '^library\.(exact_build|KernelsCycle)\.'
}
