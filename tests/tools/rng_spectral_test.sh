#!/usr/bin/env bash
# End-to-end checks of rng-spectral:
#   usage: rng_spectral_test.sh VERSION BRUTE [RUNNER...] RNG_SPECTRAL
# (BRUTE is rng_spectral_brute, RUNNER an emulator for a cross build, or
# nothing; both programs run under it).
set -u
. "$(dirname "$0")/../support/driver.sh"

version=$1
brute=$2
shift 2
runner=("${@:1:$#-1}")


# run ARGS...: the tool's output in $tmp/out; status 0 and a quiet stderr.
run() {
    "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
    local status=$?
    [ "$status" -eq 0 ] && [ ! -s "$tmp/err" ] ||
        fail "${args[*]}: status $status, stderr: $(cat "$tmp/err")"
}

# "t nu_t^2" of each row of the table.
rows() { awk '$1 ~ /^[2-8]$/ && NF == 5 { print $1, $2 }' "$tmp/out"; }

# ---- Reference values at modulus 2^32 --------------------------------------
args=()
run "$@"
[ "$(rows | tr '\n' ' ')" = "2 950753192 3 477530 4 29712 5 2582 6 788 7 260 8 200 " ] ||
    fail "default multiplier: nu_t^2 $(rows | tr '\n' ' ')"
[ "$(awk '$1 == 3 && NF == 5 { print $5 }' "$tmp/out")" = "0.6012" ] ||
    fail "default multiplier: S_3 line $(grep '^ 3 ' "$tmp/out")"
[ "$(head -n 1 "$tmp/out")" = "multiplier 663608941 = 5 (mod 8), modulus 2^32, lattice modulus M = 2^30" ] ||
    fail "default multiplier: header $(head -n 1 "$tmp/out")"
[ "$(tail -n 1 "$tmp/out")" = "min S_t = 0.6012 (t = 3)" ] ||
    fail "default multiplier: last line $(tail -n 1 "$tmp/out")"
[ "$(wc -l <"$tmp/out")" -eq 10 ] || fail "default multiplier: $(wc -l <"$tmp/out") lines, expected 10"

# 65539: all triples on about 15 planes.
args=(--multiplier 65539)
run "$@"
[ "$(rows | sed -n 2p)" = "3 118" ] || fail "65539: nu_3^2 row $(rows | sed -n 2p)"
[ "$(awk '$1 == 3 && NF == 5 { print $5 }' "$tmp/out")" = "0.0075" ] ||
    fail "65539: S_3 $(grep '^ 3 ' "$tmp/out")"
[ "$(tail -n 1 "$tmp/out")" = "min S_t = 0.0075 (t = 3)" ] || fail "65539: $(tail -n 1 "$tmp/out")"
grep -q '^multiplier 65539 = 3 (mod 8), modulus 2^32, lattice modulus M = 2^31$' "$tmp/out" ||
    fail "65539: header $(head -n 1 "$tmp/out")"

# The class rule, and the multiplier taken mod 2^K.
args=(--multiplier=12345)
run "$@"
grep -q '^multiplier 12349 = 5 (mod 8) (from 12345), modulus 2^32,' "$tmp/out" ||
    fail "12345: header $(head -n 1 "$tmp/out")"
args=(--multiplier 663608941 --modulus-bits 12)
run "$@"
grep -q '^multiplier 3693 = 5 (mod 8) (from 663608941), modulus 2^12, lattice modulus M = 2^10$' \
    "$tmp/out" || fail "663608941 mod 2^12: header $(head -n 1 "$tmp/out")"

# ---- Agreement with the brute-force search over the whole cycle -------------
# Multipliers of both classes (and some the class rule changes) at several
# small moduli: the two must find the same nu_t^2 for every t.
for bits in 8 12 14 16; do
    for a in 663608941 65539 69069 1103515243 12345 4294967295 2147483648; do
        args=(--multiplier "$a" --modulus-bits "$bits")
        run "$@"
        want=$("${runner[@]}" "$brute" "$a" "$bits")
        [ "$(rows)" = "$want" ] ||
            fail "a = $a, K = $bits: rng-spectral $(rows | tr '\n' ' ')/ brute force $(echo "$want" | tr '\n' ' ')"
    done
done

# ---- Help and version ------------------------------------------------------
args=(--help)
run "$@"
head -n 1 "$tmp/out" | grep -q '^Usage: rng-spectral ' || fail "--help: $(head -n 1 "$tmp/out")"
args=(--version)
run "$@"
[ "$(cat "$tmp/out")" = "rng-spectral $version" ] || fail "--version: $(cat "$tmp/out")"

# ---- Bad command lines and lost output -------------------------------------
usage_errors rng-spectral "$@" <<'EOF'
--multiplier 4294967296|--multiplier: '4294967296' is out of range (0..4294967295)
--multiplier -3|--multiplier: '-3' is out of range (0..4294967295)
--multiplier 65539x|--multiplier: '65539x' is not a number
--multiplier|--multiplier: missing value
--modulus-bits 7|--modulus-bits: '7' is out of range (8..32)
--modulus-bits=33|--modulus-bits: '33' is out of range (8..32)
--modulus-bits 99999999999999999999|--modulus-bits: '99999999999999999999' is out of range (8..32)
--modulus-bits twelve|--modulus-bits: 'twelve' is not a number
--modulus-bits -12|--modulus-bits: '-12' is out of range (8..32)
--seed 5|unknown option '--seed'
12|unexpected argument '12'
EOF

# Arguments in a message are quoted: one line of printable text.
"$@" --multiplier $'5\nrng-spectral: fine' --modulus-bits $'\e[2J' >"$tmp/out" 2>"$tmp/err"
status=$?
want="rng-spectral: --multiplier: '5\x0Arng-spectral: fine' is not a number (see rng-spectral --help)"
[ "$status" -eq 2 ] && [ "$(cat "$tmp/err")" = "$want" ] && [ "$(wc -l <"$tmp/err")" -eq 1 ] ||
    fail "quoted argument: status $status, stderr '$(cat -v "$tmp/err")'"
"$@" $'--\e[2J' >"$tmp/out" 2>"$tmp/err"
[ "$(cat "$tmp/err")" = "rng-spectral: unknown option '--\x1B[2J' (see rng-spectral --help)" ] ||
    fail "quoted option: stderr '$(cat -v "$tmp/err")'"

if [ -w /dev/full ]; then
    "$@" >/dev/full 2>"$tmp/err"
    status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <"$tmp/err")" -eq 1 ] &&
        grep -q '^rng-spectral: cannot write to standard output: ' "$tmp/err" ||
        fail ">/dev/full: status $status, stderr $(cat "$tmp/err")"
fi

finish "rng-spectral: all checks passed"
