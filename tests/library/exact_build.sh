#!/usr/bin/env bash
# The library's sources, compiled outside CMake with nothing but the include
# paths and a generated rng/version.h, give the known answers under every set
# of flags that may reach them, and refuse, naming the setting, the flags under
# which a compiler could still change a bit.
#
#   exact_build.sh <source dir> <work dir> <cc> <objdump> <runner|""> <c++ compiler>...
#
# A C++ compiler is a command line of words ("clang++ --target=aarch64-linux-gnu").
# For each compiler and each accepted flag set, every library object must hold
# no fused multiply-add (counted in its disassembly), and the checker
# tests/variates/known_answers_c.c, linked to those objects, must pass on
# tests/vectors/known_answers.txt (run through the runner, e.g. qemu, when
# given). Each refused flag set must fail to compile with its message.
set -euo pipefail
src=$1 work=$2 cc=$3 objdump=$4 runner=$5
shift 5
[ $# -gt 0 ] || { echo "exact_build.sh: no C++ compiler given" >&2; exit 2; }
answers=$src/tests/vectors/known_answers.txt
rm -rf "$work" && mkdir -p "$work/include/rng"

version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$src/CMakeLists.txt" | head -n 1)
IFS=. read -r major minor patch <<<"$version"
sed -e "s/@PROJECT_VERSION_MAJOR@/$major/" -e "s/@PROJECT_VERSION_MINOR@/$minor/" \
    -e "s/@PROJECT_VERSION_PATCH@/$patch/" "$src/cmake/version.h.in" >"$work/include/rng/version.h"
mapfile -t sources < <(cd "$src" && find src -name '*.cpp' | sort)
includes=(-I"$src/include" -I"$work/include" -I"$src/src")

# The checker is the caller here: its own flags are plain. It calls the
# variates that the table declares through the code the build writes from it.
"${CMAKE:-cmake}" -DANSWERS="$answers" -DDIR="$work/calls" -P "$src/tests/support/variate_calls.cmake"
read -r -a cc_words <<<"$cc"
"${cc_words[@]}" -std=c11 -O2 "${includes[@]}" -I"$src/tests/support" -I"$work/calls" \
    -c "$src/tests/variates/known_answers_c.c" -o "$work/checker.o"

# Fused multiply-adds and their negated and vector forms, per instruction set.
fused='\b(v?fn?m(add|sub)[0-9a-z]*|fml[as]|xsn?m(add|sub)[am]dp|xvn?m(add|sub)[am]dp|fn?m(add|sub)s?|m[as]dbr?|w?fm[as]db|vfn?m[as]db?)\b'

# Flags every set starts with: $RNG_EXACT_BASE_FLAGS (on i686, the SSE2
# arithmetic the library needs there).
read -r -a base <<<"${RNG_EXACT_BASE_FLAGS:-}"
# Each set: name|flags. GCC contracts by default in its GNU modes (at -O2 and
# in ISO mode too on most targets), clang within a statement.
accepted=(
    "gnu-O2|-std=gnu++17 -O2"
    "iso-O3|-std=c++17 -O3"
    "iso-O2-contract-fast|-std=c++17 -O2 -ffp-contract=fast"
)
# On x86-64, a processor with FMA is asked for explicitly; elsewhere every
# target these run on has fused multiply-adds in its base instruction set.
if [ -z "$runner" ] && [ "$(uname -m)" = x86_64 ]; then
    if grep -qw fma /proc/cpuinfo; then
        accepted+=("gnu-O3-native|-std=gnu++17 -O3 -march=native -ffp-contract=fast")
    else
        echo "note: this processor has no FMA: the -march=native set is left out"
    fi
fi
# Each set: name|flags|the start of the message that must refuse it.
fast_math='lehmer_rng must not be built with -ffast-math or -Ofast'
refused=(
    "Ofast|-std=gnu++17 -Ofast|$fast_math"
    "fast-math|-std=c++17 -O2 -ffast-math|$fast_math"
    "finite-math-only|-std=c++17 -O2 -ffinite-math-only|lehmer_rng must not be built with -ffinite-math-only"
)
# Reported by GCC only (clang defines no macro for them).
gnu_refused=(
    "associative-math|-std=c++17 -O2 -fassociative-math -fno-signed-zeros -fno-trapping-math|lehmer_rng must not be built with -fassociative-math"
    "reciprocal-math|-std=c++17 -O2 -freciprocal-math|lehmer_rng must not be built with -freciprocal-math"
    "no-signed-zeros|-std=c++17 -O2 -fno-signed-zeros|lehmer_rng must not be built with -fno-signed-zeros"
)
# x87 arithmetic where the compiler offers it (32-bit x86).
if [[ $("${cc_words[@]}" -dM -E -x c /dev/null) == *__i386__* ]]; then
    refused+=("x87|-std=c++17 -O2 -mfpmath=387|lehmer_rng must be built without excess precision")
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

n=0
for compiler in "$@"; do
    read -r -a cxx <<<"$compiler"
    n=$((n + 1))
    is_clang=0
    macros=$("${cxx[@]}" -dM -E -x c++ /dev/null)
    [[ $macros != *__clang__* ]] || is_clang=1
    for entry in "${accepted[@]}"; do
        name=${entry%%|*}
        read -r -a flags <<<"${base[*]} ${entry#*|}"
        dir=$work/$n/$name
        mkdir -p "$dir"
        objects=()
        for s in "${sources[@]}"; do
            o=$dir/$(echo "$s" | tr / _).o
            "${cxx[@]}" "${flags[@]}" "${includes[@]}" -c "$src/$s" -o "$o"
            objects+=("$o")
        done
        count=$("$objdump" -d --no-show-raw-insn "${objects[@]}" | awk -F'\t' 'NF >= 2 { print $2 }' |
            grep -cE "$fused" || true)
        [ "$count" -eq 0 ] || fail "$compiler $name: $count fused multiply-adds in the library"
        "${cxx[@]}" "${flags[@]}" "$work/checker.o" "${objects[@]}" -o "$dir/checker"
        read -r -a run <<<"$runner"
        if out=$("${run[@]}" "$dir/checker" "$answers" 2>&1); then
            echo "ok: $compiler $name: no fused operation; $(tail -n 1 <<<"$out")"
        else
            fail "$compiler $name: $out"
        fi
    done
    refusals=("${refused[@]}")
    [ "$is_clang" -eq 1 ] || refusals+=("${gnu_refused[@]}")
    for entry in "${refusals[@]}"; do
        IFS='|' read -r name flag_text message <<<"$entry"
        if [ "$name" = x87 ]; then
            read -r -a flags <<<"$flag_text"  # instead of the base flags' SSE2
        else
            read -r -a flags <<<"${base[*]} $flag_text"
        fi
        log=$work/$n/refused-$name.log
        if "${cxx[@]}" "${flags[@]}" "${includes[@]}" -c "$src/src/variates/uniform.cpp" \
            -o "$work/$n/refused.o" >"$log" 2>&1; then
            fail "$compiler $name: the library compiled with $flag_text"
        elif grep -qF -- "$message" "$log"; then
            echo "ok: $compiler $name: refused: $(grep -m 1 -o 'lehmer_rng must.*' "$log" | tr -d '"')"
        else
            fail "$compiler $name: failed to compile, but not with: $message"
            cat "$log"
        fi
    done
done
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "all passed"
