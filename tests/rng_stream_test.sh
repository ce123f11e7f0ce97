#!/usr/bin/env bash
# End-to-end checks of rng-stream: usage: rng_stream_test.sh VERSION [RUNNER...] RNG_STREAM
# (RUNNER is an emulator for a cross build, or nothing). The expected values
# come from an independent model of the generator (exact integer states, the
# double product state * SCALE, and C++'s shortest round-trip formatting).
set -u

version=$1
shift

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# expect ARGS... <<< "expected standard output": status 0, nothing on stderr.
expect() {
    local want
    want=$(cat)
    "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    local status=$?
    [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] ||
        fail "${args[*]}: status $status, stderr: $(cat "$tmp/err")"
    [ "$(cat "$tmp/out")" = "$want" ] ||
        fail "${args[*]}: output differs:"$'\n'"$(diff <(echo "$want") "$tmp/out")"
}

# ---- Values ----------------------------------------------------------------
args=(--count 5 --format states)
expect "$@" <<'EOF'
663608941
4216535657
1508633781
3546922769
2333349949
EOF

args=(--count 5)
expect "$@" <<'EOF'
0.1545084968675793
0.9817387110093518
0.35125617426839767
0.825832311297298
0.5432753704956981
EOF

# An even seed made odd, a multiplier of the other class (3 mod 8), and draws
# small enough to take the scientific form.
args=(--seed 2 --multiplier 65539 --count 4)
expect "$@" <<'EOF'
4.577846266331852e-05
0.00027466448955253245
0.0012359807733453281
0.0049439042340991765
EOF

# The class rule (0 becomes 5) and a skip backwards.
args=(--seed 4294967295 --multiplier 0 --skip -1000 --count 4 --format states)
expect "$@" <<'EOF'
2675903451
494615367
2473076835
3775449583
EOF

# 4294967295 becomes 4294967293; the largest skip is one step back (the powers
# of the multiplier repeat every 2^30 steps), so the seed comes first.
args=(--seed=123456 --multiplier=4294967295 --skip=9223372036854775807 --count=3 --format=states)
expect "$@" <<'EOF'
123457
4294596925
1111113
EOF
args=(--seed=123456 --multiplier=4294967295 --skip=9223372036854775807 --count=3)
expect "$@" <<'EOF'
2.874457277359188e-05
0.9999137662822393
0.0002587011549623269
EOF

args=(--seed 1 --multiplier 12345 --skip 3 --count 3 --format draws)
expect "$@" <<'EOF'
0.49925263621872307
0.27080466155909266
0.16676559136258465
EOF

# Raw words, little-endian whatever the host: 350295291 = 0x14e114fb first.
args=(--seed 7 --skip -9223372036854775808 --count 3 --format raw)
"$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
[ $? -eq 0 ] && [ ! -s "$tmp/err" ] || fail "${args[*]}: status or stderr"
raw=$(od -An -v -tx1 "$tmp/out" | tr -s ' \n' ' ')
[ "$raw" = " fb 14 e1 14 df 98 46 df f3 78 73 75 " ] || fail "${args[*]}: raw bytes $raw"

args=(--count 0)
expect "$@" </dev/null

# Long runs across the program's block sizes (4096 draws, 8192 and 16384
# states), 100000 values each.
while read -r sum case; do
    read -ra args <<<"$case"
    "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    status=$?
    got=$(sha256sum <"$tmp/out")
    [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] && [ "${got%% *}" = "$sum" ] ||
        fail "${args[*]}: status $status, sha256 ${got%% *}, expected $sum"
done <<'EOF'
561dd8abef31f9bf4f4852dc3d15e681ce2807b54b996beee97aa0f4c2df9902 --count 100000
736e543092006e16a45f8e959408d80522ac706c9b234b58e94631549b2532a8 --count 100000 --format states
cb93b653b9ba5798a4a5309b26d3177eb67af22b6a4a0b30e5c650d1f03695d9 --count 100000 --format raw
37b864be477702afdc0c3cfad2da90a8ebecb1090fc0271d478b1076d8745907 --seed 2 --multiplier 65539 --skip -77 --count 100000
aea0e73848acda5b0d205afb4bd2d55a3ceae3efa52ff90b89dc77c66507f045 --seed 2 --multiplier 65539 --skip -77 --count 100000 --format raw
EOF

# ---- Endless output --------------------------------------------------------
# It starts as the counted one does, and ends promptly when the reader goes:
# killed by SIGPIPE, or, with SIGPIPE ignored, silently with status 0 on EPIPE.
"$@" --count 100000 --format raw >"$tmp/counted"
timeout 60 "$@" --endless --format raw 2>"$tmp/err" | head -c 400000 >"$tmp/out"
status=${PIPESTATUS[0]}
[ "$status" -eq 141 ] || [ "$status" -eq 0 ] || fail "--endless | head: status $status"
[ ! -s "$tmp/err" ] || fail "--endless | head: stderr: $(cat "$tmp/err")"
cmp -s "$tmp/out" "$tmp/counted" || fail "--endless: output differs from --count"

status=$(
    trap '' PIPE
    timeout 60 "$@" --endless 2>"$tmp/err" | head -c 100 >/dev/null
    echo "${PIPESTATUS[0]}"
)
[ "$status" -eq 0 ] || fail "--endless | head with SIGPIPE ignored: status $status"
[ ! -s "$tmp/err" ] || fail "--endless with SIGPIPE ignored: stderr: $(cat "$tmp/err")"

# ---- Output that cannot be written -----------------------------------------
check_lost_output() {
    local what=$1 status=$2
    [ "$status" -eq 1 ] || fail "$what: exited $status, expected 1"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] &&
        grep -q '^rng-stream: cannot write to standard output: ' "$tmp/err" ||
        fail "$what: expected one line naming the problem, got: $(cat "$tmp/err")"
}
if [ -w /dev/full ]; then
    for case in "--count 10" "--endless --format raw" "--endless --format states" "--help"; do
        read -ra args <<<"$case"
        timeout 60 "$@" "${args[@]}" >/dev/full 2>"$tmp/err"
        check_lost_output "$case >/dev/full" $?
    done
fi
"$@" >&- 2>"$tmp/err"
check_lost_output "closed standard output" $?

# ---- Help and version ------------------------------------------------------
"$@" --help >"$tmp/out" 2>"$tmp/err"
[ $? -eq 0 ] && [ ! -s "$tmp/err" ] && head -n 1 "$tmp/out" | grep -q '^Usage: rng-stream ' ||
    fail "--help: $(head -n 3 "$tmp/out") $(cat "$tmp/err")"
"$@" --version >"$tmp/out" 2>"$tmp/err"
[ $? -eq 0 ] && [ ! -s "$tmp/err" ] && [ "$(cat "$tmp/out")" = "rng-stream $version" ] ||
    fail "--version: $(cat "$tmp/out") $(cat "$tmp/err")"

# ---- Bad command lines -----------------------------------------------------
# Each: status 2, nothing on standard output, one line on standard error that
# names the problem and points to --help.
while IFS='|' read -r case message; do
    read -ra args <<<"$case"
    "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    status=$?
    want="rng-stream: $message (see rng-stream --help)"
    [ "$status" -eq 2 ] && [ ! -s "$tmp/out" ] && [ "$(cat "$tmp/err")" = "$want" ] ||
        fail "'$case': status $status, stdout $(wc -c <"$tmp/out") bytes, stderr '$(cat "$tmp/err")', expected '$want'"
done <<'EOF'
--seed 42x|--seed: '42x' is not a number
--seed=|--seed: '' is not a number
--seed +5|--seed: '+5' is not a number
--seed 0x10|--seed: '0x10' is not a number
--seed 4294967296|--seed: '4294967296' is out of range (0..4294967295)
--seed -1|--seed: '-1' is out of range (0..4294967295)
--multiplier 99999999999|--multiplier: '99999999999' is out of range (0..4294967295)
--multiplier 1.5|--multiplier: '1.5' is not a number
--skip 9223372036854775808|--skip: '9223372036854775808' is out of range (-9223372036854775808..9223372036854775807)
--skip -9223372036854775809|--skip: '-9223372036854775809' is out of range (-9223372036854775808..9223372036854775807)
--skip --5|--skip: missing value
--count -5|--count: '-5' is a negative count
--count 18446744073709551616|--count: '18446744073709551616' is out of range (0..18446744073709551615)
--count ten|--count: 'ten' is not a number
--count|--count: missing value
--seed --count 5|--seed: missing value
--format xml|--format: unknown format 'xml' (draws, states or raw)
--format=|--format: unknown format '' (draws, states or raw)
--colour|unknown option '--colour'
-s 5|unknown option '-s'
5|unexpected argument '5'
--count 5 extra|unexpected argument 'extra'
--endless=yes|--endless takes no value
--count 5 --endless|--count and --endless exclude each other
--endless --count=0|--count and --endless exclude each other
EOF

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "rng-stream: all checks passed"
