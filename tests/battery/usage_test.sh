#!/usr/bin/env bash
# scripts/battery-report refuses each bad command line with status 2 and a
# single line on standard error.
#   usage_test.sh PYTHON SCRIPT RNG_STREAM [DIEHARDER]
set -u
. "$(dirname "$0")/../support/driver.sh"
python=$1 script=$2 stream=$3 dieharder=${4:-}

expect_usage_error() {
    local err rc=0
    err=$("$python" "$script" "$@" 2>&1 >/dev/null) || rc=$?
    if [ "$rc" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
        fail "$* -> status $rc, stderr: $err"
    fi
}
expect_usage_error --bogus
expect_usage_error --seed 4294967296
expect_usage_error --multiplier x
expect_usage_error --tests ''
expect_usage_error --tests 1 --all
expect_usage_error --out
expect_usage_error --rng-stream /nonexistent
if [ -n "$dieharder" ]; then
    # dieharder itself crashes on an unknown test number.
    expect_usage_error --rng-stream "$stream" --tests 99
fi
finish "battery-report: bad command lines refused"
