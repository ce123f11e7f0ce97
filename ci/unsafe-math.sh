# The library built by clang with flags that allow unsafe floating-point
# rewriting (in CMAKE_CXX_FLAGS, as a user would pass them): its own options
# must undo them, so that fill still equals next draw for draw, on the path
# this machine picks, on the portable path and on every path called directly.
description="clang with unsafe-math flags: fill equals next on every path"
packages=(git cmake make g++ libgtest-dev pkg-config clang)
step_main() {
    local flags dir n=0
    for flags in "-fassociative-math -fno-signed-zeros -fno-trapping-math" \
        "-ffast-math -fno-finite-math-only" \
        "-funsafe-math-optimizations -march=native"; do
        n=$((n + 1))
        dir=build-ci/unsafe-math/$n
        echo "--- CMAKE_CXX_FLAGS=$flags"
        cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
            -DCMAKE_CXX_FLAGS="$flags" -DRNG_BUILD_TESTS=ON >/dev/null
        cmake --build "$dir" -j "$jobs" --target library_fill_test library_fill_paths_test
        ctest --test-dir "$dir" -j "$jobs" -R '^library\.(RngFill|RngFillStates|FillPaths)\.'
        require_tests "$dir" library.FillPaths.DrawsEqualNextInEveryRoundingModeLengthAndAlignment \
            library.RngFill.EqualsDrawByDrawForEveryLengthAlignmentAndClass.portable
    done
}
