# The manual pages in man/, as configure writes them (the version filled in):
# each renders without a warning, carries the project's version, and names
# every option its program's --help lists.
description="man pages: groff -man -ww without warnings, every --help option in the page"
packages=(git cmake make g++ groff-base)
step_main() {
    cmake -S . -B build-ci/man -DRNG_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build-ci/man -j "$jobs" --target rng-demo rng-stream rng-spectral
    local version page program warnings options option
    version=$(sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
    for program in rng-demo rng-stream rng-spectral; do
        page=build-ci/man/man/$program.1
        [ -f "$page" ] || { echo "no manual page $page (from man/$program.1.in)" >&2; exit 1; }
        warnings=$(groff -man -ww -z "$page" 2>&1)
        [ -z "$warnings" ] || { echo "$page: $warnings" >&2; exit 1; }
        grep -q "^\.TH ${program^^} 1 .*\"lehmer_rng $version\"" "$page" ||
            { echo "$page: the .TH line does not name lehmer_rng $version" >&2; exit 1; }
        [ "$program" = rng-demo ] && continue  # takes no options
        options=$("build-ci/man/tools/$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
        [ -n "$options" ] || { echo "$program --help lists no options" >&2; exit 1; }
        for option in $options; do
            # In roff a minus is written \-.
            sed 's/\\-/-/g' "$page" | grep -qF -- "$option" ||
                { echo "$page does not name $option, which $program --help lists" >&2; exit 1; }
        done
        echo "$page: renders cleanly, names $(wc -w <<<"$options") options"
    done
}
