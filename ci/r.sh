# The R package: the README's two lines (copy the sources in and build the
# tarball; install it) into a library of the step's own, then the r tests of
# the test build (R CMD check --as-cran --no-manual with the package's
# tinytest suite, an install from the tarball, the docs' R examples).
description="R package: README build and install, R CMD check --as-cran, its tests"
packages=(git cmake make g++ libgtest-dev r-base-dev r-cran-tinytest)
r_build_line='scripts/r-sources && R CMD build r/'
r_install_line='R CMD INSTALL lehmer.rng_*.tar.gz'

step_main() {
    readme_line "    $r_build_line"
    readme_line "    $r_install_line"
    local work=build-ci/r
    rm -rf "$work" lehmer.rng_*.tar.gz && mkdir -p "$work/library" "$work/run"
    work=$(cd "$work" && pwd)

    run_line "$r_build_line"
    R_LIBS=$work/library run_line "$r_install_line"
    (cd "$work/run" && R_LIBS=$work/library Rscript -e 'library(lehmer.rng); lehmer_use(1)' \
        -e 'stopifnot(identical(sprintf("%a", runif(1)), "0x1.3c6ef36800c2dp-3"))' \
        -e 'cat("lehmer.rng", format(packageVersion("lehmer.rng")), "works from", find.package("lehmer.rng"), "\n")')
    rm -f lehmer.rng_*.tar.gz

    ensure_default_build
    ctest --test-dir build -L '^r$' -j "$jobs"
    require_tests build r.check examples.docs.r_use.R examples.docs.r_variates.R
}
