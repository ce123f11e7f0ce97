#!/usr/bin/env bash
# Builds the npm package from a copy of js/ (so that nothing is written into
# the source tree) against this checkout's sources, and runs its npm test.
#   package.sh SOURCE_DIR WORK
set -euo pipefail
source=$1 work=$2

rm -rf "$work/package"
mkdir -p "$work"
cp -R "$source/js" "$work/package"
cd "$work/package"
rm -rf lehmer_rng_wasm.js lehmer_rng_wasm.d.ts test/known_answers.txt LICENSE node_modules lehmer-rng-*.tgz
export LEHMER_RNG_SOURCE=$source
node build.mjs
test -f lehmer_rng_wasm.js && test -f lehmer_rng_wasm.d.ts && test -f test/known_answers.txt
npm_config_cache=$work/npm-cache npm test --silent
