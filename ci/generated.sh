# Every file of the repository that a program writes, written again and
# compared byte for byte with the stored one:
#   tests/vectors/known_answers.txt  write_known_answers and write_known_answers.py
#   src/tables/log_table.inc         src/tables/make_tables.py cpp
#   the log table of docs/variates.md  src/tables/make_tables.py markdown
#   docs/*.png                       scripts/draw-pictures from rng-stream
# abi/lehmer_rng.abi is written again by the abi step (scripts/abi check),
# which has the debug build it needs. Not here: docs/performance.md and
# docs/battery-full.md record measurements (a benchmark run, a battery of
# half an hour), which no second run repeats; the man pages and version.h are
# written at configure time, not stored.
description="generated files: each written again, byte for byte the stored one"
packages=(git cmake make g++ python3 python3-matplotlib python3-numpy)
step_main() {
    local out=build-ci/generated differ=0 f
    cmake -S . -B "$out/build" -DRNG_BUILD_DEMO=OFF -DRNG_BUILD_EXAMPLES=OFF \
        -DRNG_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$out/build" -j "$jobs" --target rng-stream >/dev/null
    mkdir -p "$out/pictures"
    # A test program (built with the tests only, which need GoogleTest): on its own here.
    g++ -std=c++17 -O2 -ffp-contract=off -o "$out/write_known_answers" tests/vectors/write_known_answers.cpp
    { "$out/write_known_answers" && /usr/bin/python3 tests/variates/write_known_answers.py; } \
        >"$out/known_answers.txt"
    /usr/bin/python3 src/tables/make_tables.py cpp >"$out/log_table.inc"
    /usr/bin/python3 src/tables/make_tables.py markdown >"$out/log_table.md"
    /usr/bin/python3 scripts/draw-pictures --rng-stream "$out/build/tools/rng-stream" \
        --out "$out/pictures" >/dev/null
    compare() {  # stored, written
        if cmp -s "$1" "$2"; then
            echo "$1: written again, the same bytes"
        else
            echo "$1 differs from what its program writes ($2)" >&2
            differ=1
        fi
    }
    compare tests/vectors/known_answers.txt "$out/known_answers.txt"
    compare src/tables/log_table.inc "$out/log_table.inc"
    if grep -qzF -- "$(cat "$out/log_table.md")" docs/variates.md; then
        echo "docs/variates.md: its log table is what make_tables.py markdown writes"
    else
        echo "docs/variates.md: its log table differs from make_tables.py markdown" >&2
        differ=1
    fi
    for f in "$out"/pictures/*.png; do
        compare "docs/$(basename "$f")" "$f"
    done
    [ "$differ" -eq 0 ]
}
