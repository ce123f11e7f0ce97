#!/usr/bin/env bash
# The variates' section of the table of known answers, written again from
# docs/variates.md, must be the end of the file byte for byte.
#   section_test.sh <python3> <write_known_answers.py> <known_answers.txt>
set -euo pipefail
python=$1 writer=$2 file=$3
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
"$python" "$writer" >"$tmp"
if ! cmp -s "$tmp" <(tail -n "$(wc -l <"$tmp")" "$file"); then
    echo "FAIL: the variates' section of $file differs from what $writer writes" >&2
    diff <(tail -n "$(wc -l <"$tmp")" "$file") "$tmp" | head -20 >&2 || true
    exit 1
fi
echo "ok: $(grep -c '^variate_' "$tmp") variate records written again byte for byte"
