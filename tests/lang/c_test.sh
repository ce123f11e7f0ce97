#!/usr/bin/env bash
# Builds c_test.c against the installed prefix with each C compiler given,
# using nothing but `pkg-config --cflags --libs lehmer_rng` (and --static for
# the static archive), as C11 and C99 with strict warnings as errors and once
# with contraction into FMA, then runs each program.
#   c_test.sh <prefix> <libdir> <static|shared> <source dir> <work dir> <version> <cc>...
set -euo pipefail
prefix=$1 libdir=$2 kind=$3 src=$4 work=$5 version=$6
shift 6
[ $# -gt 0 ] || { echo "c_test.sh: no C compiler given" >&2; exit 2; }

export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
rm -rf "$work" && mkdir -p "$work"

strict=(-Wall -Wextra -pedantic -Wconversion -Wsign-conversion -Werror -O2)
contract=(-ffp-contract=fast)
if [ "$(uname -m)" = x86_64 ] && grep -qw fma /proc/cpuinfo; then
    contract+=(-mfma)
fi

# A program linked to the shared library finds it through LD_LIBRARY_PATH, as
# pkg-config adds no run path.
run() {
    if [ "$kind" = shared ]; then
        LD_LIBRARY_PATH=$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} "$1"
    else
        "$1"
    fi
}

# The static archive must need nothing beyond what the C compiler links anyway
# (no C++ runtime); the shared library must be the one in the prefix.
check_dependencies() {
    local program=$1 needed
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    if grep -q 'libstdc++' <<<"$needed"; then
        echo "$program needs the C++ runtime: $needed" >&2
        return 1
    fi
    if [ "$kind" = static ]; then
        ! grep -q lehmer_rng <<<"$needed" || { echo "$program needs liblehmer_rng.so" >&2; return 1; }
    else
        grep -q "liblehmer_rng.so" <<<"$needed" || { echo "$program does not need liblehmer_rng.so" >&2; return 1; }
        LD_LIBRARY_PATH=$prefix/$libdir ldd "$program" | grep -F "$prefix/$libdir/liblehmer_rng.so" >/dev/null ||
            { echo "$program does not load the installed liblehmer_rng.so" >&2; return 1; }
    fi
}

pkg_sets=(plain)
[ "$kind" = static ] && pkg_sets+=(static)

built=0
for cc in "$@"; do
    name=$(basename "$cc")
    for pkg in "${pkg_sets[@]}"; do
        if [ "$pkg" = static ]; then
            read -r -a pc <<<"$(pkg-config --cflags --libs --static lehmer_rng)"
        else
            read -r -a pc <<<"$(pkg-config --cflags --libs lehmer_rng)"
        fi
        for variant in c11 c99 c11-contract; do
            flags=(-std="${variant%%-*}" "${strict[@]}")
            [ "$variant" = c11-contract ] && flags+=("${contract[@]}")
            program=$work/c_test.$name.$pkg.$variant
            echo "--- $name, pkg-config $pkg, $variant: ${flags[*]} ${pc[*]}"
            "$cc" "${flags[@]}" -DRNG_EXPECTED_VERSION="$version" \
                -o "$program" "$src/c_test.c" "$src/c_test_second.c" "${pc[@]}"
            check_dependencies "$program"
            run "$program"
            built=$((built + 1))
        done
    done
done
echo "c_test.sh: $built programs built and passed"
