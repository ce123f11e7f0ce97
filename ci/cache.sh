# A tool installed after a first configure is found by the next one in the
# same build folder: the README's test command, configured once while the
# Fortran compiler cannot be found, then rerun as it stands.
description="configure cache: a Fortran compiler found after a configure that missed it"
packages=(git cmake make g++ libgtest-dev pkg-config gfortran)
step_main() {
    local work=build-ci/cache
    rm -rf "$work" && mkdir -p "$work"
    git ls-files -z | xargs -0 cp --parents -t "$work"
    (
        cd "$work"
        # No Fortran compiler where CMake looks (FC names one that is not
        # there): the configure says so and caches what it found.
        FC=/nonexistent/gfortran cmake -S . -B build -DRNG_BUILD_TESTS=ON >first.log
        grep -F 'not built: lang.fortran' first.log ||
            { echo "the first configure did not report lang.fortran as not built" >&2; exit 1; }
        ! ctest --test-dir build -N | grep -qw 'lang.fortran' ||
            { echo "lang.fortran registered without a Fortran compiler" >&2; exit 1; }
        # The README's test command's configure, as it stands, now finds gfortran.
        run_line "${test_command%% && cmake --build*}" >second.log
        require_tests build lang.fortran
        echo "the second configure found $(sed -n 's/^CMAKE_Fortran_COMPILER:FILEPATH=//p' build/CMakeCache.txt)"
    )
}
