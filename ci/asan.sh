# AddressSanitizer with UndefinedBehaviorSanitizer over the tests that run
# inside this build.
description="clang++: AddressSanitizer + UndefinedBehaviorSanitizer, the tests of the library but the whole-cycle ones"
packages=(git cmake make g++ libgtest-dev pkg-config clang libclang-rt-14-dev)
step_main() {
    local san="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
    cmake -S . -B build-ci/sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRNG_BUILD_TESTS=ON -DRNG_BUILD_BENCHMARKS=OFF \
        -DRNG_WARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS="$san" -DCMAKE_C_FLAGS="$san" \
        -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san" >/dev/null
    cmake --build build-ci/sanitize -j "$jobs" --clean-first
    # The consumer, language and battery tests build or run programs outside
    # this instrumented build; the whole-cycle tests run the code of the
    # shorter ones over every word, which the test, clang and cross steps do.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-ci/sanitize -j "$jobs" -LE 'consumer|languages|battery|cycle'
}
