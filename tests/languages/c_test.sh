#!/usr/bin/env bash
# Builds c_test.c against the installed prefix with each C compiler given,
# using nothing but `pkg-config --cflags --libs lehmer_rng` (and --static for
# the static archive), as C11 and C99 with strict warnings as errors, once
# with contraction into FMA, once with -Ofast and once with the fast-math
# flags that clang does not report, then runs each program on the known
# answers; and checks the refusal of language versions the header does not
# support.
#   c_test.sh <prefix> <libdir> <static|shared> <source dir> <work dir> <version> <cc>...
set -euo pipefail
prefix=$1 libdir=$2 kind=$3 src=$4 work=$5 version=$6
shift 6
support=$src/../support
answers=$src/../vectors/known_answers.txt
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
        LD_LIBRARY_PATH=$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} "$@"
    else
        "$@"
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
        for variant in c11 c99 c11-contract c11-ofast c11-unsafe; do
            flags=(-std="${variant%%-*}" "${strict[@]}")
            # GCC's strictest check for unused constants, which reaches headers.
            [[ $name == gcc* ]] && flags+=(-Wunused-const-variable=2)
            [ "$variant" = c11-contract ] && flags+=("${contract[@]}")
            [ "$variant" = c11-ofast ] && flags+=(-Ofast)
            # Fast-math that clang does not report to the header (GCC does).
            [ "$variant" = c11-unsafe ] && flags+=(-ffast-math -fno-finite-math-only "${contract[@]}")
            program=$work/c_test.$name.$pkg.$variant
            echo "--- $name, pkg-config $pkg, $variant: ${flags[*]} ${pc[*]}"
            "$cc" "${flags[@]}" -DRNG_EXPECTED_VERSION="$version" -I"$support" \
                -o "$program" "$src/c_test.c" "$src/c_test_second.c" "$src/c_test_names.c" "${pc[@]}"
            check_dependencies "$program"
            run "$program" "$answers"
            built=$((built + 1))
        done
    done
done
# Language versions the header does not support are refused with the true
# reason, which comes first.
refused=0
read -r -a cflags <<<"$(pkg-config --cflags lehmer_rng)"
for cc in "$@"; do
    for setting in "-x c -std=c89" "-x c -ansi" "-x c++ -std=c++03"; do
        read -r -a flags <<<"$setting"
        if "$cc" "${flags[@]}" -fsyntax-only "${cflags[@]}" "$src/c_test_second.c" 2>"$work/refused.log"; then
            echo "$(basename "$cc") $setting: rng/rng.h was not refused" >&2
            exit 1
        fi
        first=$(grep -m1 'error' "$work/refused.log" || true)
        if [[ $first != *"rng/rng.h needs C99 or later"* && $first != *"rng/rng.h needs C++11 or later"* ]]; then
            echo "$(basename "$cc") $setting: refused for another reason: $first" >&2
            exit 1
        fi
        refused=$((refused + 1))
    done
done
echo "c_test.sh: $built programs built and passed; $refused old language versions refused"
