#!/usr/bin/env bash
# A shared build of the sources (the library and its programs) made for a
# static build's tests, installed and moved by install.sh.
#   shared_install.sh <cmake> <source dir> <work dir> <libdir> <c++ compiler>
#                     <config> <version> <generator>
set -euo pipefail
cmake=$1 src=$2 work=$3 libdir=$4 cxx=$5 config=$6 version=$7 generator=$8
build=$work/build
configured=/opt/lehmer_rng-shared
mkdir -p "$work"

"$cmake" -S "$src" -B "$build" -G "$generator" -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE="${config:-Release}" \
    -DCMAKE_INSTALL_PREFIX="$configured" -DCMAKE_INSTALL_LIBDIR="$libdir" \
    -DRNG_BUILD_EXAMPLES=OFF -DRNG_BUILD_BENCHMARKS=OFF >"$work/configure.log" ||
    { cat "$work/configure.log" >&2; exit 1; }
"$cmake" --build "$build" ${config:+--config "$config"} -j 2
bash "$(dirname "$0")/install.sh" "$cmake" "$build" "$work" "$libdir" "$configured" shared origin \
    "$version" "$config"
