# The README's test command, word for word, with every optional package
# installed, so that no test may be missing from the run.
description="the README's test command, every optional test registered, each left out one named"
packages=(git cmake make g++ libgtest-dev pkg-config libbenchmark-dev python3 gfortran libopenmpi-dev openmpi-bin dieharder g++-11
    clang libclang-rt-14-dev python3-dev python3-numpy python3-setuptools python3-wheel cython3 python3-pip
    python3-pytest python3-scipy python3-dask python3-distributed libmpfr-dev libc++-14-dev libc++abi-14-dev)
step_main() {
    if run_line 'false && true' 2>/dev/null; then
        echo "run_line let a failing command through" >&2
        exit 1
    fi
    readme_line "$run_command"
    readme_line "$test_command"
    run_line "$test_command"
    require_tests build lang.install lang.c lang.fortran lang.python lang.shared-install \
        lang.two_objects.one lang.two_objects.private lang.plugin.own examples.pi_mpi \
        tools.rng-spectral consumer.package.g++-11 consumer.package.g++-11-lto \
        consumer.package.clang-lto consumer.fetchcontent-archive battery.usage battery.short \
        consumer.package.clang-ofast consumer.package.clang-cxx14 consumer.flags.c.x87 consumer.flags.cxx.x87 \
        python.generator python.variates python.bitgen python.dask python.examples python.examples.dask \
        vectors.regenerate examples.docs.app.c examples.docs.app.f90 examples.docs.app.py \
        variates.std.libcxx variates.Log.WithinOneUlpOfMpfrOnAMillionArguments variates.page.normal \
        variates.no_libm library.exact_build.gnu library.exact_build.clang

    # Each test that a missing tool leaves out is named in a "not built:"
    # line: a configure that finds only cmake, make, gcc and GoogleTest (the
    # system paths off, a PATH of those alone, no Fortran compiler) against
    # one that finds everything.
    local work=build-ci/not-built
    rm -rf "$work" && mkdir -p "$work/bin"
    local p
    for p in cmake make gcc g++ cc c++ as ld bash sh; do
        ln -s "$(command -v "$p")" "$work/bin/$p"
    done
    cmake -S . -B "$work/full" -DRNG_BUILD_TESTS=ON >"$work/full.log"
    PATH=$PWD/$work/bin FC=/nonexistent/gfortran cmake -S . -B "$work/bare" -DRNG_BUILD_TESTS=ON \
        -DCMAKE_CXX_COMPILER="$(command -v g++)" \
        -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DGTest_DIR="$(dirname "$(dpkg -L libgtest-dev | grep -m1 '/GTestConfig.cmake$')")" \
        >"$work/bare.log"
    # Its lines are the check's evidence, not missing pieces of this run:
    # shown under a heading and indented.
    echo
    echo "check: a bare configure (cmake, make, g++, GoogleTest only) names each test it leaves out"
    echo "  its not-built lines, expected here although this machine has every package:"
    grep -F 'not built:' "$work/bare.log" | sed 's/^-- lehmer_rng: /    /'
    not_built_named "$work/full" "$work/bare" "$work/bare.log"
    echo "  ok: every test that the bare configure leaves out is named in one of them"
}
