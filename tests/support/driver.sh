# Helpers for the test drivers in bash; source it first:
#   . "$(dirname "$0")/../support/driver.sh"
# It sets tmp to a fresh folder, removed when the driver exits.

failures=0

# Counts a failed check and names it on standard error; the driver goes on.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the driver at once with status 1, naming the problem.
die() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Ends the driver: status 1 if any check failed, else 0 after printing MESSAGE.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$*"
    exit 0
}

# The known answers (tests/vectors/README.md); RNG_KNOWN_ANSWERS may name
# another copy of the file.
: "${RNG_KNOWN_ANSWERS:=$(cd "$(dirname "${BASH_SOURCE[0]}")/../vectors" && pwd)/known_answers.txt}"

# known_answers KEY: the fields of every record with this key, one record a
# line, in file order. Stops the driver if there is none.
known_answers() {
    local found
    found=$(awk -v key="$1" '$1 == key { sub(/^[^ ]+ ?/, ""); print }' "$RNG_KNOWN_ANSWERS")
    [ -n "$found" ] || { echo "known answers: no record $1 in $RNG_KNOWN_ANSWERS" >&2; exit 3; }
    printf '%s\n' "$found"
}


# example_output PATH: the lines the example examples/... prints, from its
# "example" records.
example_output() {
    known_answers example | awk -v path="$1" '$1 == path { sub(/^[^ ]+ /, ""); print }'
}

# check_example PATH OUTPUT: fails unless the file OUTPUT holds exactly the
# lines of example_output PATH (and there is at least one).
check_example() {
    local want
    want=$(example_output "$1")
    [ -n "$want" ] || { fail "$1: no example records in the known answers"; return; }
    [ "$(cat "$2")" = "$want" ] ||
        fail "$1 printed:"$'\n'"$(cat "$2")"$'\n'"expected:"$'\n'"$want"
}

# reader_gone COMMAND...: runs COMMAND with standard output on a pipe that
# has no reader left (a write gets SIGPIPE, or EPIPE where that is ignored)
# and standard error in $tmp/err; returns COMMAND's status. No race: the
# pipe's one reader is closed before COMMAND starts.
reader_gone() {
    local fifo=$tmp/reader_gone.fifo rw w status
    rm -f "$fifo" && mkfifo "$fifo" || die "cannot make $fifo"
    exec {rw}<>"$fifo"  # read-write: opening does not wait for a peer
    exec {w}>"$fifo"
    exec {rw}<&-
    "$@" >&"$w" 2>"$tmp/err"
    status=$?
    exec {w}>&-
    rm -f "$fifo"
    return "$status"
}

# usage_errors PROGRAM COMMAND...: runs COMMAND with each case read from
# standard input, one "arguments|message" a line, and fails unless each gives
# status 2, nothing on standard output and the one line
# "PROGRAM: message (see PROGRAM --help)" on standard error.
usage_errors() {
    local program=$1 case message status want args
    shift
    while IFS='|' read -r case message; do
        read -ra args <<<"$case"
        "$@" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
        status=$?
        want="$program: $message (see $program --help)"
        [ "$status" -eq 2 ] && [ ! -s "$tmp/out" ] && [ "$(cat "$tmp/err")" = "$want" ] ||
            fail "'$case': status $status, stdout $(wc -c <"$tmp/out") bytes, stderr '$(cat "$tmp/err")', expected '$want'"
    done
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
