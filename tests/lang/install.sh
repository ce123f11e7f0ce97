#!/usr/bin/env bash
# Installs the build tree's runtime and development components to a staging
# folder, moves it to <work dir>/prefix (a relocated install: neither the
# configured prefix nor the staging path), and checks that the pkg-config file
# describes the prefix where it now lies.
#   install.sh <cmake> <binary dir> <work dir> <libdir> <configured prefix>
#              <static|shared> <version> [<config>]
set -euo pipefail
cmake=$1 binary=$2 work=$3 libdir=$4 configured=$5 kind=$6 version=$7 config=${8:-}
stage=$work/stage
prefix=$work/prefix

rm -rf "$stage" "$prefix"
mkdir -p "$work"
for component in lehmer_rng_Runtime lehmer_rng_Development; do
    "$cmake" --install "$binary" ${config:+--config "$config"} --prefix "$stage" \
        --component "$component"
done
mv "$stage" "$prefix"

fail() {
    echo "install.sh: $*" >&2
    exit 1
}

pc=$prefix/$libdir/pkgconfig/lehmer_rng.pc
[ -f "$pc" ] || fail "no pkg-config file at $pc"
for path in "$configured" "$stage" "$prefix"; do
    ! grep -qF "$path" "$pc" || fail "$pc names the absolute path $path"
done
for file in include/rng/rng.h include/rng/rng.hpp include/rng/version.h \
    include/rng/lehmer_rng.f90; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
if [ "$kind" = static ]; then
    [ -f "$prefix/$libdir/liblehmer_rng.a" ] || fail "no liblehmer_rng.a in $libdir"
    ! compgen -G "$prefix/$libdir/liblehmer_rng.so*" >/dev/null || fail "a static build installed a shared library"
else
    for file in liblehmer_rng.so "liblehmer_rng.so.${version%%.*}"; do
        [ -e "$prefix/$libdir/$file" ] || fail "no $file in $libdir"
    done
fi

export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
real_prefix=$(realpath "$prefix")
[ "$(realpath "$(pkg-config --variable=prefix lehmer_rng)")" = "$real_prefix" ] ||
    fail "pkg-config's prefix is $(pkg-config --variable=prefix lehmer_rng), not $prefix"
[ "$(realpath "$(pkg-config --variable=includedir lehmer_rng)")" = "$real_prefix/include" ] ||
    fail "pkg-config's includedir is wrong"
[ "$(realpath "$(pkg-config --variable=libdir lehmer_rng)")" = "$real_prefix/$libdir" ] ||
    fail "pkg-config's libdir is wrong"
[ "$(pkg-config --modversion lehmer_rng)" = "$version" ] ||
    fail "pkg-config's version is $(pkg-config --modversion lehmer_rng), not $version"
echo "installed to $prefix; pkg-config: $(pkg-config --cflags --libs lehmer_rng)"
