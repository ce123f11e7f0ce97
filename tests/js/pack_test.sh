#!/usr/bin/env bash
# npm pack of the built package, installed offline into an empty folder,
# works there: the first draw from seed 1, the types and the page.
# (npm pack runs the build first, which finds it up to date.)
#   pack_test.sh SOURCE_DIR PACKAGE_DIR WORK
set -u
. "$(dirname "$0")/../support/driver.sh"
export LEHMER_RNG_SOURCE=$1
package=$2 work=$3
export npm_config_cache=$work/npm-cache npm_config_update_notifier=false npm_config_fund=false npm_config_audit=false

rm -rf "$work/pack" "$work/app"
mkdir -p "$work/pack" "$work/app"
(cd "$package" && npm pack --silent --pack-destination "$work/pack") >"$tmp/pack" 2>&1 ||
    die "npm pack failed: $(cat "$tmp/pack")"
tarball=$(ls "$work"/pack/lehmer-rng-*.tgz)
tar -tzf "$tarball" | sort >"$tmp/files"
for f in package/package.json package/lehmer_rng.js package/lehmer_rng.d.ts package/lehmer_rng_wasm.js package/lehmer_rng_wasm.d.ts \
    package/README.md package/LICENSE package/page/index.html package/page/page.js; do
    grep -qx "$f" "$tmp/files" || fail "the tarball lacks $f"
done
grep -q '^package/test/' "$tmp/files" && fail "the tarball holds the tests"

cd "$work/app" || die "no folder $work/app"
npm install --offline --no-save "$tarball" >"$tmp/install" 2>&1 || die "npm install --offline failed: $(cat "$tmp/install")"
[ -z "$(find node_modules -mindepth 1 -maxdepth 1 ! -name lehmer-rng ! -name .package-lock.json)" ] ||
    fail "npm installed more than lehmer-rng: $(ls node_modules)"
out=$(node -e 'import("lehmer-rng").then(({ Generator }) => console.log(new Generator(1).next()))' 2>&1)
[ "$out" = "0.1545084968675793" ] || fail "the installed package printed '$out'"
out=$(node --input-type=module -e 'import { spectral } from "lehmer-rng"; process.stdout.write(spectral(65539, 32).split("\n")[0])' 2>&1)
[ "$out" = "multiplier 65539 = 3 (mod 8), modulus 2^32, lattice modulus M = 2^31" ] || fail "spectral: '$out'"
[ -f node_modules/lehmer-rng/page/index.html ] || fail "no page in the installed package"

finish "js pack: the tarball installs offline and works"
