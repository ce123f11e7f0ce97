# valgrind memcheck on the demo: no error, no leak.
description="valgrind memcheck on the demo"
packages=(git cmake make g++ libgtest-dev pkg-config valgrind)
step_main() {
    cmake -S . -B build-ci/valgrind >/dev/null
    cmake --build build-ci/valgrind -j "$jobs" --target rng-demo
    valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=all \
        --errors-for-leak-kinds=all ./build-ci/valgrind/rng-demo
}
