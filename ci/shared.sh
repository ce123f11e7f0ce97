# The shared-library variant: every test, the SONAME, and an export list of
# the interface only.
description="shared library: the tests of the library it builds, SONAME, exports with their version node"
packages=(git cmake make g++ libgtest-dev pkg-config python3 gfortran)
step_main() {
    cmake -S . -B build-ci/shared -DBUILD_SHARED_LIBS=ON -DRNG_BUILD_TESTS=ON \
        -DRNG_WARNINGS_AS_ERRORS=ON >/dev/null
    cmake --build build-ci/shared -j "$jobs"
    # The tests that build a library of their own from the sources (R, JavaScript,
    # Python, the builds outside CMake), the statistical battery and the
    # whole-cycle checks of the bits ask nothing of this one: the test step
    # runs them.
    ctest --test-dir build-ci/shared -j "$jobs" -LE '^(r|js|python|battery|cycle)$' -E '^library\.exact_build\.'
    require_tests build-ci/shared lang.install lang.c lang.fortran lang.python lang.two_objects.one \
        lang.plugin.shared
    local so=build-ci/shared/liblehmer_rng.so
    readelf -d "$so" | grep -q 'SONAME.*\[liblehmer_rng\.so\.2\]' ||
        { echo "SONAME is not liblehmer_rng.so.2" >&2; exit 1; }
    # nm -D prints versioned names as name@@NODE: names are read without it,
    # and the version node itself (an absolute symbol) is not an export.
    if nm -D --defined-only --without-symbol-versions "$so" | awk '$2 != "A" {print $3}' | grep -v '^rng_'; then
        echo "the shared library exports more than the interface" >&2
        exit 1
    fi
    if nm -D --defined-only "$so" | awk '$2 != "A" && $3 !~ /@@LEHMER_RNG_[0-9.]+$/ {print $3}' | grep .; then
        echo "the shared library exports the names above without a LEHMER_RNG_ version node" >&2
        exit 1
    fi
}
