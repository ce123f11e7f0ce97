#!/usr/bin/env bash
# pi_threads refuses bad arguments with status 2 and one line on standard error,
# reports output it cannot write with status 1, and ends quietly with status 0
# when the reader has gone.
# usage: pi_args_test.sh [RUNNER...] PI_THREADS
set -u
. "$(dirname "$0")/../support/driver.sh"


# Each case is one argument list, split on '|'; each must fail before any work.
cases=(
    "--bogus"
    "extra"
    "--workers"
    "--points"
    "--workers|"
    "--workers|abc"
    "--workers|0"
    "--workers|-1"
    "--workers|+4"
    "--workers|4x"
    "--workers| 4"
    "--workers|257"
    "--points|0"
    "--points|1e6"
    "--points|1000000.0"
    "--points|536870913"
    "--points|18446744073709551616"
    "--points|100|--workers|2|stray"
)
for case in "${cases[@]}"; do
    IFS='|' read -r -a args <<<"$case"
    [ "${case: -1}" = '|' ] && args+=("")  # a trailing empty value
    "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    status=$?
    shown=$(printf '[%s] ' "${args[@]}")
    [ "$status" -eq 2 ] || fail "$shown: exited $status, expected 2"
    [ ! -s "$tmp/out" ] || fail "$shown: wrote to standard output: $(cat "$tmp/out")"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q '^pi_threads: ' "$tmp/err" ||
        fail "$shown: expected one line on standard error, got: $(cat "$tmp/err")"
done

# The largest worker count is accepted (the largest point count, a whole cycle
# of draws, takes too long under an emulator).
"$@" --workers 256 --points 1000 >"$tmp/out" 2>"$tmp/err" ||
    fail "--workers 256: exited $?: $(cat "$tmp/err")"

"$@" --help >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 0 ] && grep -q '^usage: pi_threads' "$tmp/out" && [ ! -s "$tmp/err" ] ||
    fail "--help: status $status, output $(cat "$tmp/out") $(cat "$tmp/err")"

# Output that cannot be written: a full device and a closed standard output.
check_lost_output() {
    local what=$1 status=$2
    [ "$status" -eq 1 ] || fail "$what: exited $status, expected 1"
    grep -q 'cannot write to standard output' "$tmp/err" ||
        fail "$what: expected the problem named on standard error, got: $(cat "$tmp/err")"
}
if [ -w /dev/full ]; then
    "$@" --points 1000 >/dev/full 2>"$tmp/err"
    check_lost_output "output to /dev/full" $?
fi
"$@" --points 1000 >&- 2>"$tmp/err"
check_lost_output "closed standard output" $?

# A reader that has gone away: status 0 and no message beyond the workers
# line, for the estimate and for --help.
reader_gone "$@" --workers 1 --points 1000
status=$?
[ "$status" -eq 0 ] && [ "$(cat "$tmp/err")" = "pi_threads: workers = 1" ] ||
    fail "reader gone: exited $status, expected 0; stderr: $(cat "$tmp/err")"
reader_gone "$@" --help
status=$?
[ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] ||
    fail "--help, reader gone: exited $status, expected 0; stderr: $(cat "$tmp/err")"

finish "pi_threads: bad arguments refused"
