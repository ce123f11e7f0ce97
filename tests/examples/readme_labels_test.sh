#!/usr/bin/env bash
# README.md names every label of this build's tests, in its "Labels:" list
# (it may name more: some come only with optional packages).
#   readme_labels_test.sh CTEST SOURCE_DIR BINARY_DIR
set -u
. "$(dirname "$0")/../support/driver.sh"
ctest=$1 src=$2 build=$3

# The list: from "Labels:" to the end of its paragraph, every `name`.
named=$(awk '/Labels:/ { on = 1 } on && /^$/ { exit } on { print }' "$src/README.md" |
    sed 's/^.*Labels://' | grep -o '`[a-z-]*`' | tr -d '`' | sort -u)
[ -n "$named" ] || die "README.md: no Labels: list"
labels=$("$ctest" --test-dir "$build" --print-labels | sed -n 's/^  \([^ ]\+\)$/\1/p' | sort -u)
[ -n "$labels" ] || die "ctest --print-labels found no labels in $build"
for label in $labels; do
    grep -qx -- "$label" <<<"$named" || fail "README.md does not name the label $label"
done
finish "README.md names all $(wc -l <<<"$labels") labels of this build"
