#!/usr/bin/env bash
# A configure of the project on a machine without MPI prints nothing that
# reads like an error: what is missing is said once, by the project's own
# "not built:" line. MPI is hidden from CMake (no search of the system's
# program paths, so no compiler wrapper) and from pkg-config (an empty
# search path), which is what FindMPI consults when no wrapper is found.
#   quiet_configure_test.sh CMAKE GENERATOR MAKE_PROGRAM CXX PKG_CONFIG SOURCE_DIR WORK_DIR
set -u
. "$(dirname "$0")/../support/driver.sh"
cmake=$1 generator=$2 make_program=$3 cxx=$4 pkg_config=$5 src=$6 work=$7

rm -rf "$work"
PKG_CONFIG_LIBDIR=$tmp PKG_CONFIG_PATH= "$cmake" -S "$src" -B "$work" -G "$generator" \
    -DCMAKE_MAKE_PROGRAM="$make_program" -DCMAKE_CXX_COMPILER="$cxx" \
    -DPKG_CONFIG_EXECUTABLE="$pkg_config" \
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF \
    -DRNG_BUILD_BENCHMARKS=OFF >"$tmp/out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "configure: status $status: $(cat "$tmp/out")"
grep -q '^-- lehmer_rng: not built: MPI example' "$tmp/out" ||
    fail "MPI was not hidden (no not-built line for the MPI example):"$'\n'"$(cat "$tmp/out")"
noise=$(grep -i 'not found\|could not\|error\|warning' "$tmp/out" | grep -v '^-- lehmer_rng: not built: ')
[ -z "$noise" ] || fail "configure printed lines that read like errors:"$'\n'"$noise"
rm -rf "$work"
finish "configure without MPI: only the project's own not-built line says so"
