#!/usr/bin/env bash
# The package's declarations, as installed by js.pack, checked by the
# TypeScript compiler against a program that uses every member: it must
# compile with --strict, and the wrong uses marked @ts-expect-error must not.
#   types_check.sh TSC TYPES_CHECK_TS APP_DIR
set -euo pipefail
tsc=$1 file=$2 app=$3
cp "$file" "$app/types_check.ts"
cd "$app"
"$tsc" --strict --noEmit --target es2022 --module es2022 --moduleResolution node types_check.ts
echo "js types: the declarations compile"
