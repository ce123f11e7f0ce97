# The Debian packages: the symbols file and changelog as scripts/debian-symbols
# writes them; dpkg-buildpackage from a copy of the checkout in a fresh
# Debian 12 chroot (mmdebstrap, buildd variant) holding only the build
# dependencies, so that the test suite runs during the build with exactly the
# tests those allow (the others left out by their "not built:" lines);
# lintian --pedantic, the packages' files and no run path; then install here,
# the autopkgtests (null runner) and purge.
description="Debian packages: clean-chroot build with the tests, lintian --pedantic, contents, install, autopkgtest, purge"
packages=(git dpkg-dev mmdebstrap lintian autopkgtest)

deb_packages=(liblehmer-rng2 liblehmer-rng-dev lehmer-rng-tools python3-lehmer-rng)

# Fails unless the .deb holds a path matching each pattern (grep -E).
#   deb_holds <deb> <pattern>...
deb_holds() {
    local deb=$1 listing pattern
    shift
    listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|')
    for pattern in "$@"; do
        grep -Eq "^$pattern\$" <<<"$listing" || { echo "$(basename "$deb") holds no $pattern" >&2; exit 1; }
    done
}

deb_purge() {
    local p installed=()
    for p in "${deb_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && installed+=("$p")
    done
    [ ${#installed[@]} -eq 0 ] || apt-get purge -y "${installed[@]}" >/dev/null
}

step_main() {
    scripts/debian-symbols --check
    local version work source multiarch
    version=$(dpkg-parsechangelog -l debian/changelog -S Version)
    multiarch=$(dpkg-architecture -q DEB_HOST_MULTIARCH)
    work=build-ci/deb
    rm -rf "$work" && mkdir -p "$work"
    work=$(cd "$work" && pwd)
    source=$work/in/lehmer-rng-${version%-*}
    # The files of the checkout, as a clone holds them.
    mkdir -p "$source"
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$source"

    # The chroot takes the host's Debian sources and is discarded after the
    # build; only what the build wrote comes out.
    local sources=/etc/apt/sources.list.d/debian.sources
    [ -f "$sources" ] || sources=/etc/apt/sources.list
    local inside
    inside="cd /build/$(basename "$source") && apt-get build-dep -y --no-install-recommends ./ &&
        DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc -b"
    mkdir -p "$work/out"
    mmdebstrap --quiet --variant=buildd \
        --customize-hook='mkdir -p "$1/build/result"' \
        --customize-hook="copy-in $source /build" \
        --customize-hook="chroot \"\$1\" sh -c '($inside) >/build/result/build.log 2>&1; echo \$? >/build/result/status; mv /build/*.deb /build/*.changes /build/*.buildinfo /build/result/ 2>/dev/null; true'" \
        --customize-hook="copy-out /build/result $work/out" \
        bookworm /dev/null "$sources" >"$work/mmdebstrap.log" 2>&1 ||
        { cat "$work/mmdebstrap.log" >&2; echo "the build chroot failed" >&2; exit 1; }
    local result=$work/out/result
    if [ "$(cat "$result/status")" != 0 ]; then
        tail -n 200 "$result/build.log" >&2
        echo "dpkg-buildpackage failed in the chroot; log: $result/build.log" >&2
        exit 1
    fi
    grep -E '^[0-9]+% tests passed|lehmer_rng: not built:' "$result/build.log"
    mv "$result"/*.deb "$result"/*.changes "$result"/*.buildinfo "$work/"

    local changes
    changes=$(echo "$work"/lehmer-rng_"${version}"_*.changes)
    # initial-upload-closes-no-bugs: only an upload to the archive, closing
    # its ITP bug, can clear it.
    lintian --pedantic --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$changes"

    local arch deb
    arch=$(dpkg-architecture -q DEB_HOST_ARCH)
    deb_holds "$work/liblehmer-rng2_${version}_$arch.deb" "/usr/lib/$multiarch/liblehmer_rng\.so\.2\..*"
    deb_holds "$work/liblehmer-rng-dev_${version}_$arch.deb" /usr/include/rng/rng\.h /usr/include/rng/rng\.hpp \
        /usr/include/rng/version\.h /usr/include/rng/lehmer_rng\.f90 "/usr/lib/$multiarch/liblehmer_rng\.a" \
        "/usr/lib/$multiarch/liblehmer_rng\.so" "/usr/lib/$multiarch/pkgconfig/lehmer_rng\.pc" \
        "/usr/lib/$multiarch/cmake/lehmer_rng/lehmer_rng-config\.cmake" \
        "/usr/lib/$multiarch/fortran/gfortran-mod-[0-9]+/lehmer_rng\.mod"
    deb_holds "$work/lehmer-rng-tools_${version}_$arch.deb" /usr/bin/rng-demo /usr/bin/rng-stream \
        /usr/bin/rng-spectral "/usr/share/man/man1/rng-(demo|stream|spectral)\.1\.gz"
    deb_holds "$work/python3-lehmer-rng_${version}_$arch.deb" \
        "/usr/lib/python3/dist-packages/lehmer_rng/_core\.cpython-.*\.so" \
        /usr/lib/python3/dist-packages/lehmer_rng/__init__\.py
    # No program or library carries a run path (Debian policy 10.2).
    for deb in "$work"/*.deb; do
        dpkg-deb -x "$deb" "$work/contents"
    done
    local elf
    while read -r elf; do
        if readelf -d "$elf" 2>/dev/null | grep -E '\((RUNPATH|RPATH)\)'; then
            echo "$elf carries a run path" >&2
            exit 1
        fi
    done < <(find "$work/contents" -type f \( -perm -u+x -o -name '*.so*' \))

    # Installed, tested and purged; purged too if a test fails.
    local debs=() p
    for p in "${deb_packages[@]}"; do
        debs+=("$work/${p}_${version}_$arch.deb")
    done
    trap deb_purge EXIT
    apt-get install -y --no-install-recommends "${debs[@]}"
    echo "installed: $(rng-stream --version)"
    autopkgtest --output-dir "$work/autopkgtest" "${debs[@]}" "$source" -- null
    deb_purge
    trap - EXIT
    local left
    left=$(for deb in "${debs[@]}"; do dpkg-deb -c "$deb"; done | awk '{ print $6 }' | sed 's|^\.||' |
        while read -r path; do [ -f "$path" ] && echo "$path"; done || true)
    [ -z "$left" ] || { echo "left behind after purge: $left" >&2; exit 1; }
    echo "installed, tested and purged cleanly"
}
