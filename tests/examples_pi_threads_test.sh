#!/usr/bin/env bash
# pi_threads gives the hits of one plain sequential loop, byte for byte the same
# output for every number of workers.
# usage: examples_pi_threads_test.sh [RUNNER...] PI_THREADS
# (RUNNER is an emulator for a cross build, or nothing).
#
# The expected hits come from a loop written without the library, in Python,
# whose floats are binary64 with one rounding per operation:
#
#   s, hits = 1, 0
#   for _ in range(points):
#       s = s * 663608941 % 2**32; x = s * 2.32830643654e-10
#       s = s * 663608941 % 2**32; y = s * 2.32830643654e-10
#       hits += x * x + y * y < 1.0
#
# The same loop gives 78543837 hits for the default 10^8 points.
set -u

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# points hits estimate. The program cuts the points into 256 blocks: 1 and 5
# points leave most blocks empty, 257 makes one block longer than the rest,
# 1000003 gives blocks of two sizes.
cases=(
    "1 1 4.000000000"
    "5 5 4.000000000"
    "257 205 3.190661479"
    "1000003 785295 3.141170576"
)
for case in "${cases[@]}"; do
    read -r points hits estimate <<<"$case"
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
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "pi_threads: the same hits for 1, 2, 3 and 8 workers"
