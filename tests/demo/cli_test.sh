#!/usr/bin/env bash
# End-to-end checks of the demo binary: usage: cli_test.sh [RUNNER...] DEMO
# (RUNNER is an emulator for a cross build, or nothing).
set -u
. "$(dirname "$0")/../support/driver.sh"

# A normal run: two lines of the right form, nothing on standard error, status 0.
"$@" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 0 ] || fail "normal run exited $status, expected 0"
[ ! -s "$tmp/err" ] || fail "normal run wrote to standard error: $(cat "$tmp/err")"
if ! grep -Eqx 'alpha = (0\.[0-9]+|[1-9](\.[0-9]{1,5})?e-[0-9]{2,3})' <(sed -n 1p "$tmp/out") ||
    ! grep -Eqx 'dice: [1-6] points' <(sed -n 2p "$tmp/out") ||
    [ "$(wc -l <"$tmp/out")" -ne 2 ]; then
    fail "unexpected output: $(cat "$tmp/out")"
fi

# Arguments are ignored.
"$@" --help extra >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] && [ "$(wc -l <"$tmp/out")" -eq 2 ] ||
    fail "run with arguments: status $status, output $(cat "$tmp/out") $(cat "$tmp/err")"

# Output that cannot be written: a full device and a closed standard output.
check_lost_output() {
    local what=$1 status=$2
    [ "$status" -eq 1 ] || fail "$what: exited $status, expected 1"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -q 'cannot write to standard output' "$tmp/err" ||
        fail "$what: expected one line naming the problem on standard error, got: $(cat "$tmp/err")"
}
if [ -w /dev/full ]; then
    "$@" >/dev/full 2>"$tmp/err"
    check_lost_output "output to /dev/full" $?
fi
"$@" >&- 2>"$tmp/err"
check_lost_output "closed standard output" $?

# A reader that has gone away ends the program quietly with status 0, as it
# ends every program of the project, whether or not its parent ignored SIGPIPE.
reader_gone "$@"
status=$?
[ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] ||
    fail "reader gone: exited $status, expected 0; stderr: $(cat "$tmp/err")"
status=$(
    trap '' PIPE
    reader_gone "$@"
    echo $?
)
[ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] ||
    fail "reader gone, SIGPIPE ignored: exited $status, expected 0; stderr: $(cat "$tmp/err")"

finish "demo binary: all checks passed"
