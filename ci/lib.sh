# Helpers shared by the CI steps in this folder; sourced by .ci/run, which runs
# each step from the top of the checkout with `set -euo pipefail`.
jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

# The two README command lines, run word for word by the steps that need them.
run_command='cmake -S . -B build && cmake --build build --target rng-demo && ./build/rng-demo'
test_command='cmake -S . -B build -DRNG_BUILD_TESTS=ON && cmake --build build -j "$(nproc)" && ctest --test-dir build --output-on-failure -j "$(nproc)"'
# The README's install line, which must work right after the run command.
install_command='cmake --build build && cmake --install build --prefix /opt/lehmer_rng'

# Runs one README command line as it stands. Under set -e bash does not stop
# for a failure before the last && of a list, so the line runs as a script of
# its own, whose status is that of the first command that failed.
run_line() {
    bash -c "$1"
}

# Fails unless README.md holds the line word for word.
readme_line() {
    grep -Fxq "$1" README.md || { echo "README.md no longer holds: $1" >&2; exit 1; }
}

# Tests that a missing tool would leave unregistered; everything they need is
# installed by the step, so none of them may be missing. Usage: require_tests DIR NAME...
require_tests() {
    local dir=$1 t
    shift
    for t in "$@"; do
        ctest --test-dir "$dir" -N | awk -v t="$t" '$NF == t { found = 1 } END { exit !found }' ||
            { echo "not registered: $t" >&2; exit 1; }
    done
}

# Installs the Debian packages of the list that are missing (as root).
install_packages() {
    local p missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# The default build of the README's test command, made if it is not there yet.
ensure_default_build() {
    if [ ! -f build/CMakeCache.txt ] || ! grep -q '^RNG_BUILD_TESTS:BOOL=ON' build/CMakeCache.txt; then
        cmake -S . -B build -DRNG_BUILD_TESTS=ON >/dev/null
    fi
    cmake --build build -j "$jobs" "$@"
}

# Fails unless every test that <full> registers and <partial> does not is named
# in a "not built:" line of <partial's configure log> (a name, or a prefix
# written as name.*). Both build folders are configured, not built: the tests
# that GoogleTest discovers at build time are not compared, and the placeholder
# <target>_NOT_BUILT that stands for such a program until it is built is
# skipped (its line names the tests it will hold, such as variates.Log.*).
#   not_built_named <full> <partial> <log>
not_built_named() {
    local full=$1 partial=$2 log=$3 names missing=() t n found
    names=$(sed -n 's/.*lehmer_rng: not built: \(.*\) ([^()]*)$/\1/p' "$log" |
        sed 's/, /\n/g' | awk '{ print $NF }')
    while read -r t; do
        found=0
        while read -r n; do
            if [ "$n" = "$t" ] || { [ "${n%\*}" != "$n" ] && [ "${t#"${n%\*}"}" != "$t" ]; }; then
                found=1
                break
            fi
        done <<<"$names"
        [ "$found" -eq 1 ] || missing+=("$t")
    done < <(comm -23 <(ctest --test-dir "$full" -N | awk '/Test +#/ && $NF !~ /_NOT_BUILT$/ { print $NF }' | sort) \
        <(ctest --test-dir "$partial" -N | awk '/Test +#/ { print $NF }' | sort))
    if [ ${#missing[@]} -gt 0 ]; then
        echo "left out without a 'not built:' line naming them: ${missing[*]}" >&2
        exit 1
    fi
}
