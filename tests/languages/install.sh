#!/usr/bin/env bash
# Installs the build tree's runtime, development and programs components to a
# staging folder, moves it to <work dir>/prefix (a relocated install: neither
# the configured prefix nor the staging path), and checks that the pkg-config
# file describes the prefix where it now lies and that each installed program
# starts there, finding a shared library relative to itself (run path
# "origin"), or through LD_LIBRARY_PATH when installed without a run path
# (CMAKE_SKIP_INSTALL_RPATH: "none"), and has its manual page.
#   install.sh <cmake> <binary dir> <work dir> <libdir> <configured prefix>
#              <static|shared> <origin|none> <version> [<config>]
set -euo pipefail
. "$(dirname "$0")/../support/driver.sh"
cmake=$1 binary=$2 work=$3 libdir=$4 configured=$5 kind=$6 rpath=$7 version=$8 config=${9:-}
stage=$work/stage
prefix=$work/prefix

rm -rf "$stage" "$prefix"
mkdir -p "$work"
for component in lehmer_rng_Runtime lehmer_rng_Development lehmer_rng_Programs; do
    "$cmake" --install "$binary" ${config:+--config "$config"} --prefix "$stage" \
        --component "$component"
done
mv "$stage" "$prefix"

pc=$prefix/$libdir/pkgconfig/lehmer_rng.pc
[ -f "$pc" ] || die "no pkg-config file at $pc"
for path in "$configured" "$stage" "$prefix"; do
    ! grep -qF "$path" "$pc" || die "$pc names the absolute path $path"
done
for file in include/rng/rng.h include/rng/rng.hpp include/rng/version.h \
    include/rng/lehmer_rng.f90; do
    [ -f "$prefix/$file" ] || die "not installed: $file"
done
if [ "$kind" = static ]; then
    [ -f "$prefix/$libdir/liblehmer_rng.a" ] || die "no liblehmer_rng.a in $libdir"
    ! compgen -G "$prefix/$libdir/liblehmer_rng.so*" >/dev/null || die "a static build installed a shared library"
else
    for file in liblehmer_rng.so "liblehmer_rng.so.${version%%.*}"; do
        [ -e "$prefix/$libdir/$file" ] || die "no $file in $libdir"
    done
fi

# The programs run with no help from the environment: a shared build's find
# the library through their run path, relative to the program, unless they
# were installed without one.
programs=0
for program in "$prefix"/bin/*; do
    [ -e "$program" ] || continue
    name=$(basename "$program")
    [ -f "$prefix/share/man/man1/$name.1" ] || fail "no manual page share/man/man1/$name.1"
    run=(env -u LD_LIBRARY_PATH)
    if [ "$rpath" = none ]; then
        ! readelf -d "$program" | grep -E '(RUNPATH|RPATH)' ||
            fail "$name was installed with a run path"
        run=(env "LD_LIBRARY_PATH=$prefix/$libdir")
    elif [ "$kind" = shared ]; then
        readelf -d "$program" | grep -E '(RUNPATH|RPATH)' | grep -qF '$ORIGIN/' ||
            fail "$name has no run path relative to itself: $(readelf -d "$program" | grep -E 'RUNPATH|RPATH')"
    fi
    # rng-demo ignores its arguments; the tools print their version.
    "${run[@]}" "$program" --version >/dev/null ||
        fail "installed $name does not start from the moved prefix"
    programs=$((programs + 1))
done
echo "$programs installed programs start from $prefix/bin"

export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
real_prefix=$(realpath "$prefix")
[ "$(realpath "$(pkg-config --variable=prefix lehmer_rng)")" = "$real_prefix" ] ||
    die "pkg-config's prefix is $(pkg-config --variable=prefix lehmer_rng), not $prefix"
[ "$(realpath "$(pkg-config --variable=includedir lehmer_rng)")" = "$real_prefix/include" ] ||
    die "pkg-config's includedir is wrong"
[ "$(realpath "$(pkg-config --variable=libdir lehmer_rng)")" = "$real_prefix/$libdir" ] ||
    die "pkg-config's libdir is wrong"
[ "$(pkg-config --modversion lehmer_rng)" = "$version" ] ||
    die "pkg-config's version is $(pkg-config --modversion lehmer_rng), not $version"
echo "installed to $prefix; pkg-config: $(pkg-config --cflags --libs lehmer_rng)"
