# A machine with only cmake, make and g++: the run command works and the test
# command refuses, naming the package it lacks.
description="a machine with only cmake, make and g++: run and install lines work, test command refuses"
packages=(git cmake make g++)
step_main() {
    local bare=build-ci/bare
    rm -rf "$bare" && mkdir -p "$bare"
    git ls-files -z | xargs -0 cp --parents -t "$bare"
    local hide=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
        -DCMAKE_DISABLE_FIND_PACKAGE_MPI=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON)
    (
        cd "$bare"
        # The hidden packages stay hidden in the cache the README's line reuses.
        cmake -S . -B build --no-warn-unused-cli "${hide[@]}" >configure.log
        grep -F 'not built:' configure.log
        run_line "$run_command" >demo.out
        cat demo.out
        grep -Eq '^alpha = ' demo.out && grep -Eq '^dice: [1-6] points$' demo.out
        # The README's install line right after the run command (into a
        # prefix here): it builds what the demo command left out.
        grep -Fq "    $install_command" ../../README.md ||
            { echo "README.md no longer holds: $install_command" >&2; exit 1; }
        run_line "${install_command/\/opt\/lehmer_rng/$PWD/prefix}" >install.log
        local f
        for f in bin/rng-demo bin/rng-stream bin/rng-spectral share/man/man1/rng-stream.1 lib/liblehmer_rng.a; do
            [ -e "prefix/$f" ] || { echo "the README's install line did not install $f" >&2; exit 1; }
        done
        prefix/bin/rng-stream --count 1
        if cmake -S . -B build-tests -DRNG_BUILD_TESTS=ON --no-warn-unused-cli "${hide[@]}" >tests.log 2>&1; then
            echo "the test build configured without GoogleTest" >&2
            exit 1
        fi
        grep -q 'libgtest-dev' tests.log || { cat tests.log >&2; exit 1; }
        echo "without GoogleTest the test build stops, naming libgtest-dev"
    )
}
