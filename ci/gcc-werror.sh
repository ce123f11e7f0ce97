# g++ with the strict warning set as errors, every target.
description="g++: strict warnings as errors"
packages=(git cmake make g++ libgtest-dev pkg-config libbenchmark-dev)
step_main() {
    cmake -S . -B build-ci/gcc-werror -DCMAKE_CXX_COMPILER=g++ -DRNG_BUILD_TESTS=ON \
        -DRNG_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build build-ci/gcc-werror -j "$jobs" --clean-first
}
