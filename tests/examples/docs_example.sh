#!/usr/bin/env bash
# Builds an example of the documentation against the installed prefix as its
# page tells (C and Fortran with the pkg-config flags, Python through ctypes),
# runs it and compares what it prints with its "example" records.
#   docs_example.sh <c|fortran|python> <source dir> <path> <prefix> <libdir> <static|shared>
#                   <work dir> <compiler or interpreter>
set -u
. "$(dirname "$0")/../support/driver.sh"
language=$1 src=$2 path=$3 prefix=$4 libdir=$5 kind=$6 work=$7 tool=$8

export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
rm -rf "$work" && mkdir -p "$work" && cd "$work" || die "no work folder $work"
pc_libs=(--libs)
[ "$kind" = static ] && pc_libs+=(--static)
run=()
[ "$kind" = shared ] && run=(env "LD_LIBRARY_PATH=$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}")

case $language in
    c)
        read -r -a flags <<<"$(pkg-config --cflags "${pc_libs[@]}" lehmer_rng)"
        "$tool" -std=c11 -Wall -Wextra -pedantic -Werror -o app "$src/$path" "${flags[@]}" ||
            die "$path does not build"
        "${run[@]}" ./app >out 2>err
        ;;
    fortran)
        read -r -a flags <<<"$(pkg-config "${pc_libs[@]}" lehmer_rng)"
        "$tool" -std=f2003 -Wall -Werror -c "$prefix/include/rng/lehmer_rng.f90" &&
            "$tool" -std=f2003 -Wall -Werror -o app "$src/$path" lehmer_rng.o "${flags[@]}" ||
            die "$path does not build"
        "${run[@]}" ./app >out 2>err
        ;;
    python)
        "$tool" "$src/$path" "$prefix/$libdir/liblehmer_rng.so.${RNG_SOVERSION:?the library major version}" >out 2>err
        ;;
    *) die "unknown language $language" ;;
esac
status=$?
[ "$status" -eq 0 ] && [ ! -s err ] || fail "$path: status $status, stderr: $(cat err)"
check_example "$path" out
finish "$path: builds as its page tells and prints what the page says"
