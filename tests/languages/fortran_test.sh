#!/usr/bin/env bash
# Compiles the installed module source include/rng/lehmer_rng.f90 as standard
# Fortran 2003, builds fortran_test.f90 with it, the known answers' reader and
# the pkg-config link flags (--static too for the static archive), and runs the
# programs on the known answers.
#   fortran_test.sh <prefix> <libdir> <static|shared> <source dir> <work dir> <version> <fc> <calls dir>
# (calls dir: where the build wrote variate_calls.inc, tests/support/variate_calls.cmake)
set -euo pipefail
prefix=$1 libdir=$2 kind=$3 src=$4 work=$5 version=$6 fc=$7 calls=$8

export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
rm -rf "$work" && mkdir -p "$work"
cd "$work"

strict=(-std=f2003 -Wall -Wextra -pedantic -Werror -O2)
"$fc" "${strict[@]}" -c "$prefix/include/rng/lehmer_rng.f90"
"$fc" "${strict[@]}" -c "$src/../support/vectors.f90"
answers=$src/../vectors/known_answers.txt

pkg_sets=(plain)
[ "$kind" = static ] && pkg_sets+=(static)
for pkg in "${pkg_sets[@]}"; do
    if [ "$pkg" = static ]; then
        read -r -a libs <<<"$(pkg-config --libs --static lehmer_rng)"
    else
        read -r -a libs <<<"$(pkg-config --libs lehmer_rng)"
    fi
    program=$work/fortran_test.$pkg
    echo "--- $(basename "$fc"), pkg-config $pkg: ${libs[*]}"
    "$fc" "${strict[@]}" -I "$calls" -o "$program" "$src/fortran_test.f90" lehmer_rng.o vectors.o "${libs[@]}"
    if [ "$kind" = shared ]; then
        LD_LIBRARY_PATH=$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} "$program" "$version" "$answers"
    else
        "$program" "$version" "$answers"
    fi
done
