#!/usr/bin/env bash
# Runs an example program and compares what it prints with its "example"
# records in the known answers.
#   run_example.sh PATH [RUNNER...] PROGRAM [ARGUMENT...]
# (PATH is the example's file, examples/...; RUNNER an emulator for a cross
# build, or nothing.)
set -u
. "$(dirname "$0")/../support/driver.sh"
path=$1
shift
"$@" >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] || fail "$path: status $status, stderr: $(cat "$tmp/err")"
check_example "$path" "$tmp/out"
finish "$path: prints what its page says"
