# ThreadSanitizer over the tests that start threads.
description="clang++: ThreadSanitizer, the tests that start threads"
packages=(git cmake make g++ libgtest-dev pkg-config clang libclang-rt-14-dev)
step_main() {
    local tsan="-fsanitize=thread -fno-omit-frame-pointer"
    cmake -S . -B build-ci/tsan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRNG_BUILD_TESTS=ON -DRNG_BUILD_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS="$tsan" -DCMAKE_EXE_LINKER_FLAGS="$tsan" >/dev/null
    cmake --build build-ci/tsan -j "$jobs"
    TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-ci/tsan -j "$jobs" -L threads
}
