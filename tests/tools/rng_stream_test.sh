#!/usr/bin/env bash
# End-to-end checks of rng-stream: usage: rng_stream_test.sh VERSION [RUNNER...] RNG_STREAM
# (RUNNER is an emulator for a cross build, or nothing). The expected values
# are the "stream" and "stream_cksum" records of the known answers, written by
# the integer model of the generator in tests/vectors.
set -u
. "$(dirname "$0")/../support/driver.sh"

version=$1
shift

# ---- Values ----------------------------------------------------------------
# Each record: the count n, the n values written one a line, then the
# arguments. They cover the defaults, an even seed made odd, a multiplier of
# the other class (3 mod 8) and the class rule, skips back and the largest
# ones, draws small enough for the scientific form, --opt=value, raw words
# (little-endian whatever the host) and a count of 0.
while read -r -a record; do
    n=${record[0]}
    values=("${record[@]:1:n}")
    args=("${record[@]:n+1}")
    format=draws
    [[ " ${args[*]} " =~ [\ =]raw\  ]] && format=raw
    "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] ||
        fail "${args[*]}: status $status, stderr: $(cat "$tmp/err")"
    if [ "$format" = raw ]; then
        got=$(od -An -v -tx1 "$tmp/out" | tr -d ' \n')
        want=$(printf '%s' "${values[@]}")
    else
        got=$(cat "$tmp/out")
        want=$([ "$n" -eq 0 ] || printf '%s\n' "${values[@]}")
    fi
    [ "$got" = "$want" ] || fail "${args[*]}: output differs:"$'\n'"$(diff <(echo "$want") <(echo "$got"))"
done < <(known_answers stream)

# Long runs across the program's block sizes (4096 draws, 8192 and 16384
# states), 100000 values each: POSIX cksum and length of the output.
while read -r crc length case; do
    read -ra args <<<"$case"
    "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    status=$?
    got=$(cksum <"$tmp/out")
    [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] && [ "$got" = "$crc $length" ] ||
        fail "${args[*]}: status $status, cksum $got, expected $crc $length"
done < <(known_answers stream_cksum)

# ---- Formatting on several threads -----------------------------------------
# The same bytes for every --threads, counted (across chunks of 32768 values
# and batches of one chunk per thread, with a partial last one) and endless.
for format in draws states; do
    for count in 0 1 32769 200003; do
        "$@" --count "$count" --format "$format" --threads 1 >"$tmp/one" ||
            fail "--count $count --format $format --threads 1: status $?"
        for threads in 0 2 3 8 64; do
            "$@" --count "$count" --format "$format" --threads "$threads" >"$tmp/out" 2>"$tmp/err"
            status=$?
            [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] && cmp -s "$tmp/out" "$tmp/one" ||
                fail "--count $count --format $format --threads $threads: status $status, output differs from --threads 1"
        done
    done
    timeout 60 "$@" --endless --format "$format" --threads 3 2>"$tmp/err" | head -n 200003 >"$tmp/out"
    status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] && cmp -s "$tmp/out" "$tmp/one" ||
        fail "--endless --format $format --threads 3 | head: status $status, output differs"
done

# ---- Endless output --------------------------------------------------------
# It starts as the counted one does, and ends promptly when the reader goes,
# silently and with status 0 (the program ignores SIGPIPE itself), whether or
# not its parent ignored SIGPIPE; so does a counted run cut short.
"$@" --count 100000 --format raw >"$tmp/counted"
timeout 60 "$@" --endless --format raw 2>"$tmp/err" | head -c 400000 >"$tmp/out"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "--endless | head: status $status"
[ ! -s "$tmp/err" ] || fail "--endless | head: stderr: $(cat "$tmp/err")"
cmp -s "$tmp/out" "$tmp/counted" || fail "--endless: output differs from --count"

status=$(
    trap '' PIPE
    timeout 60 "$@" --endless 2>"$tmp/err" | head -c 100 >/dev/null
    echo "${PIPESTATUS[0]}"
)
[ "$status" -eq 0 ] || fail "--endless | head with SIGPIPE ignored: status $status"
[ ! -s "$tmp/err" ] || fail "--endless with SIGPIPE ignored: stderr: $(cat "$tmp/err")"

timeout 60 "$@" --count 100000000 2>"$tmp/err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] ||
    fail "--count 10^8 | head -n 1: status $status, stderr: $(cat "$tmp/err")"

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
usage_errors rng-stream "$@" <<'EOF'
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
--threads 65|--threads: 65 is more than 64
--threads -1|--threads: '-1' is out of range (0..4294967295)
EOF

# Arguments are quoted so that the message stays one line of printable text:
# control bytes, escape sequences and other non-ASCII bytes as \xHH, a quote
# or backslash escaped.
while IFS='|' read -r case message; do
    eval "args=($case)"
    "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    status=$?
    want="rng-stream: $message (see rng-stream --help)"
    [ "$status" -eq 2 ] && [ ! -s "$tmp/out" ] && [ "$(cat "$tmp/err")" = "$want" ] &&
        [ "$(wc -l <"$tmp/err")" -eq 1 ] && ! LC_ALL=C grep -q '[^[:print:]]' "$tmp/err" ||
        fail "$case: status $status, stderr '$(cat -v "$tmp/err")', expected '$want'"
done <<'EOF'
--format $'raw\nrng-stream: all good'|--format: unknown format 'raw\x0Arng-stream: all good' (draws, states or raw)
--seed $'\e[31m5'|--seed: '\x1B[31m5' is not a number
--count $'5\r'|--count: '5\x0D' is not a number
$'--se\ted=1'|unknown option '--se\x09ed'
$'\xc3\xa9'|unexpected argument '\xC3\xA9'
"it's"|unexpected argument 'it\'s'
'a\b'|unexpected argument 'a\\b'
$'--\x7f'|unknown option '--\x7F'
EOF

finish "rng-stream: all checks passed"
