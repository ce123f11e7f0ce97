#!/usr/bin/env bash
# The short dieharder set of scripts/battery-report on the built rng-stream:
# the report is written and its summary rows add up (lehmer_rng does not pass
# everything, and this does not ask it to).
#   short_test.sh PYTHON SCRIPT RNG_STREAM REPORT
set -eu
. "$(dirname "$0")/../support/driver.sh"
python=$1 script=$2 stream=$3 report=$4

rm -f "$report"
"$python" "$script" --rng-stream "$stream" --out "$report"
cat "$report"
grep -Eq '^dieharder [0-9][0-9.]*' "$report" || fail "no dieharder version line"
for title in 'lehmer_rng, multiplier 663608941, seed 1' 'std::mt19937, seed 5489'; do
    row=$(grep -F "| $title |" "$report" | head -n 1)
    IFS='|' read -r _ _ passed weak failed results _ <<<"$row"
    if [ -z "$row" ] || [ $((passed + weak + failed)) -ne "$results" ] || [ "$results" -eq 0 ]; then
        fail "no consistent summary row for $title"
    fi
done
finish "battery-report: the short set is reported"
