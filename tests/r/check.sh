#!/usr/bin/env bash
# The R package as a user gets it: scripts/r-sources fills a copy of r/ in
# WORK/package, R CMD build makes the tarball, R CMD check --as-cran
# --no-manual checks it (its tinytest suite included) and must report no
# ERROR and no WARNING, and R CMD INSTALL installs the tarball into
# WORK/library, where a session outside the checkout draws the library's
# first values.
#   check.sh SOURCE_DIR WORK
set -u
. "$(dirname "$0")/../support/driver.sh"
src=$1 work=$2

rm -rf "$work" && mkdir -p "$work/library" "$work/run" "$work/repository/src/contrib" || die "no work folder $work"
cd "$work" || die "no work folder $work"
"$src/scripts/r-sources" "$work/package" >log.sources 2>&1 || die "scripts/r-sources failed: $(cat log.sources)"
R CMD build --no-build-vignettes package >log.build 2>&1 || die "R CMD build failed: $(cat log.build)"
tarball=$(ls lehmer.rng_*.tar.gz) || die "R CMD build wrote no tarball"

# Offline: an empty local repository for the dependency checks, no clock
# server, no CRAN incoming queries.
echo "options(repos = c(CRAN = \"file://$work/repository\"))" >profile.R
: >repository/src/contrib/PACKAGES
export R_PROFILE_USER=$work/profile.R _R_CHECK_CRAN_INCOMING_REMOTE_=FALSE _R_CHECK_SYSTEM_CLOCK_=FALSE
R CMD check --as-cran --no-manual "$tarball" >log.check 2>&1
status=$?
summary=$(sed -n 's/^Status: //p' log.check)
if [ "$status" -ne 0 ] || [ -z "$summary" ] || [[ $summary == *ERROR* ]] || [[ $summary == *WARNING* ]]; then
    fail "R CMD check: status $status, '$summary':"$'\n'"$(cat log.check)"
fi
grep -q '^\* checking tests \.\.\.' log.check && grep -q '^All ok' lehmer.rng.Rcheck/tests/tinytest.Rout ||
    fail "the tinytest suite did not run and pass:"$'\n'"$(cat lehmer.rng.Rcheck/tests/tinytest.Rout* 2>&1)"

R CMD INSTALL --library="$work/library" "$tarball" >log.install 2>&1 || die "R CMD INSTALL failed: $(cat log.install)"
first=$(known_answers sequence | awk '$1 == 663608941 && $2 == 1 && $3 <= 3 { print $5 }')
got=$(cd run && R_LIBS="$work/library" Rscript -e 'library(lehmer.rng); lehmer_use(1)' \
    -e 'for (x in runif(3)) cat(toupper(paste(writeBin(x, raw(), endian = "big"), collapse = "")), "\n", sep = "")' 2>&1)
[ "$got" = "$first" ] || fail "installed from $tarball, runif(3) after lehmer_use(1) gave:"$'\n'"$got"$'\n'"expected:"$'\n'"$first"
finish "R package: builds, passes R CMD check --as-cran ($summary) and its tests, installs from $tarball"
