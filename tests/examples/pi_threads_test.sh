#!/usr/bin/env bash
# pi_threads gives the hits of one plain sequential loop, byte for byte the same
# output for every number of workers.
# usage: pi_threads_test.sh [RUNNER...] PI_THREADS
# (RUNNER is an emulator for a cross build, or nothing).
#
# The expected hits are the "pi" records of the known answers, written by one
# plain loop over the sequence in tests/vectors.
set -u
. "$(dirname "$0")/../support/driver.sh"

# points hits estimate. The program cuts the points into 256 blocks: 1 and 5
# points leave most blocks empty, 257 makes one block longer than the rest,
# 1000003 gives blocks of two sizes.
while read -r points hits estimate; do
    printf 'points = %s\nhits = %s\npi ~= %s\n' "$points" "$hits" "$estimate" >"$tmp/expected"
    for workers in 1 2 3 8; do
        "$@" --workers "$workers" --points "$points" >"$tmp/out" 2>"$tmp/err"
        status=$?
        if [ "$status" -ne 0 ]; then
            fail "$points points, $workers workers: exited $status: $(cat "$tmp/err")"
        elif ! cmp -s "$tmp/out" "$tmp/expected"; then
            fail "$points points, $workers workers: got '$(cat "$tmp/out")'," \
                "expected '$(cat "$tmp/expected")'"
        elif [ "$(cat "$tmp/err")" != "pi_threads: workers = $workers" ]; then
            fail "$points points, $workers workers: standard error was '$(cat "$tmp/err")'"
        fi
    done
done < <(known_answers pi)

finish "pi_threads: the same hits for 1, 2, 3 and 8 workers"
