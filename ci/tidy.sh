# clang-tidy with the project's .clang-tidy: zero findings.
description="clang-tidy (.clang-tidy), zero findings"
packages=(git cmake make g++ libgtest-dev pkg-config clang clang-tidy libbenchmark-dev libopenmpi-dev)
step_main() {
    # Configuring writes the compile commands and the generated headers.
    cmake -S . -B build-ci/tidy -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
        -DRNG_BUILD_TESTS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
    local tidy_files
    mapfile -t tidy_files < <(git ls-files '*.cpp' ':!tests/consumers/*' | sed "s|^|$PWD/|")
    run-clang-tidy -p build-ci/tidy -quiet "${tidy_files[@]}" >build-ci/clang-tidy.log 2>&1 || {
        grep -E 'error:|warning:' build-ci/clang-tidy.log || cat build-ci/clang-tidy.log
        exit 1
    }
}
