#!/usr/bin/env bash
# Builds std_test.cpp with clang++ and libc++ against the library and runs it.
#   libcxx_test.sh <clang++> <source dir> <include dir> <generated include dir> <library> <work dir>
set -euo pipefail
cxx=$1 src=$2 include=$3 generated=$4 lib=$5 work=$6
mkdir -p "$work"
"$cxx" -std=c++17 -stdlib=libc++ -O2 -Wall -Wextra -Werror -I"$include" -I"$generated" -I"$src/../support" \
    "$src/std_test.cpp" "$lib" -Wl,-rpath,"$(dirname "$lib")" -o "$work/std_test_libcxx"
"$work/std_test_libcxx"
