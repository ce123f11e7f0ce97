#!/usr/bin/env bash
# The built package in headless Chromium, served from its folder on
# 127.0.0.1: test/browser.html runs the known-answer checks of npm test
# (test/checks.js) in the browser, and page/ is loaded for a few (seed,
# multiplier, K), whose draws and spectral table must be rng-stream's and
# rng-spectral's output; every file asked for must be one of the package's.
#   page_test.sh PACKAGE_DIR CHROMIUM RNG_STREAM RNG_SPECTRAL
set -u
. "$(dirname "$0")/../support/driver.sh"
package=$1 chromium=$2 stream=$3 spectral=$4

node "$package/serve.mjs" 0 "$tmp/requests" >"$tmp/url" 2>"$tmp/server-err" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do
    [ -s "$tmp/url" ] && break
    sleep 0.1
done
url=$(cat "$tmp/url")
[ -n "$url" ] || die "the server did not start: $(cat "$tmp/server-err")"

browser=("$chromium" --headless --disable-gpu --disable-background-networking
    --disable-component-update --disable-sync --no-first-run --user-data-dir="$tmp/profile")
[ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)

# The text of the element with id $1 in the page's DOM ($tmp/dom).
element() {
    awk -v id="$1" '
        index($0, "<pre id=\"" id "\"") { on = 1; sub(/^.*<pre id="[^"]*"[^>]*>/, "") }
        on && /<\/pre>/ { sub(/<\/pre>.*$/, ""); printf "%s", $0; exit }
        on { print }
    ' "$tmp/dom" | sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g'
}

# The known answers in the browser.
"${browser[@]}" --virtual-time-budget=60000 --dump-dom "${url%page/}test/browser.html" >"$tmp/dom" 2>"$tmp/err" ||
    fail "chromium failed for test/browser.html: $(tail -n 3 "$tmp/err")"
result=$(element result)
[[ $result =~ ^pass:\ [0-9]+\ checks$ ]] || fail "the known answers in Chromium:"$'\n'"$result"

# seed multiplier K
while read -r seed multiplier bits; do
    "${browser[@]}" --virtual-time-budget=60000 --dump-dom "$url?seed=$seed&multiplier=$multiplier&bits=$bits" \
        >"$tmp/dom" 2>"$tmp/err" ||
        { fail "chromium failed for $seed $multiplier $bits: $(tail -n 3 "$tmp/err")"; continue; }
    want=$("$stream" --seed "$seed" --multiplier "$multiplier" --count 10)
    got=$(element draws)
    [ -n "$got" ] && [ "$got" = "$want" ] ||
        fail "seed $seed, multiplier $multiplier: the page's draws"$'\n'"$got"$'\n'"rng-stream's"$'\n'"$want"
    want=$("$spectral" --multiplier "$multiplier" --modulus-bits "$bits")
    got=$(element spectral)
    [ -n "$got" ] && [ "$got" = "$want" ] ||
        fail "multiplier $multiplier, K $bits: the page's table"$'\n'"$got"$'\n'"rng-spectral's"$'\n'"$want"
    grep -q '<p id="error" role="alert"></p>' "$tmp/dom" || fail "$seed $multiplier $bits: the page shows an error"
    grep -q 'id="pairs-note">[^<]* lie on [0-9]* parallel lines' "$tmp/dom" ||
        fail "$seed $multiplier $bits: no note of the lines holding the pairs"
done <<'EOF_TRIPLES'
1 663608941 32
2 65539 16
4294967295 69069 8
12345 4294967291 24
7 1103515245 31
EOF_TRIPLES

# A bad field: an error, and no draws nor table.
"${browser[@]}" --virtual-time-budget=60000 --dump-dom "$url?seed=1&multiplier=5&bits=33" >"$tmp/dom" 2>"$tmp/err"
grep -q '<p id="error" role="alert">K: 33 is out of range (8..32)</p>' "$tmp/dom" ||
    fail "bits=33: no error shown: $(grep 'id="error"' "$tmp/dom")"
[ -z "$(element draws)$(element spectral)" ] || fail "bits=33: draws or table shown"

# Only the package's own files, each found.
[ -s "$tmp/requests" ] || fail "the server logged no requests"
while read -r status path; do
    [ "$status" = 200 ] || fail "the page asked for $path: status $status"
    [ -f "$package$path" ] || [ -f "$package$path/index.html" ] || fail "the page asked for $path, not a file of the package"
done <"$tmp/requests"

finish "js page: draws and spectral figures equal rng-stream's and rng-spectral's"
