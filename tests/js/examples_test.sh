#!/usr/bin/env bash
# The JavaScript examples of docs/javascript.md (examples/docs/*.mjs) run in
# Node against the package as js.pack installed it, and print what their
# comments say: a line `console.log(...); // text` prints `text`.
#   examples_test.sh SOURCE_DIR APP_DIR
set -u
. "$(dirname "$0")/../support/driver.sh"
source=$1 app=$2

count=0
for example in "$source"/examples/docs/*.mjs; do
    name=examples/docs/$(basename "$example")
    count=$((count + 1))
    cp "$example" "$app/example.mjs"
    (cd "$app" && node example.mjs) >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] || { fail "$name: status $status, stderr: $(cat "$tmp/err")"; continue; }
    # What each console.log line says it prints.
    grep -F 'console.log(' "$example" | sed -n 's|^.*console\.log(.*); *// \(.*\)$|\1|p' >"$tmp/said"
    [ "$(grep -cF 'console.log(' "$example")" -eq "$(wc -l <"$tmp/said")" ] ||
        fail "$name: a console.log line without a comment of what it prints"
    cmp -s "$tmp/said" "$tmp/out" || fail "$name printed:"$'\n'"$(cat "$tmp/out")"$'\n'"its comments say:"$'\n'"$(cat "$tmp/said")"
done
[ "$count" -gt 0 ] || fail "no examples/docs/*.mjs"
rm -f "$app/example.mjs"
finish "js examples: $count print what their comments say"
