#!/usr/bin/env bash
# Writes the known answers again and compares them with the file, byte for byte.
#   regenerate.sh KNOWN_ANSWERS WRITE_KNOWN_ANSWERS
set -euo pipefail
file=$1
shift
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
"$@" >"$tmp"
if ! cmp -s "$tmp" "$file"; then
    echo "FAIL: $file differs from what write_known_answers writes:" >&2
    diff "$file" "$tmp" >&2 || true
    exit 1
fi
echo "known answers: $(grep -vc '^#\|^$' "$file") records, written again byte for byte"
