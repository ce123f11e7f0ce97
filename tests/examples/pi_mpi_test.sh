#!/usr/bin/env bash
# pi_mpi on 1, 2 and 4 ranks prints byte for byte what pi_threads prints.
# usage: pi_mpi_test.sh MPIEXEC NUMPROC_FLAG PI_MPI PI_THREADS
set -u
. "$(dirname "$0")/../support/driver.sh"

if [ "$#" -ne 4 ]; then
    echo "usage: $0 MPIEXEC NUMPROC_FLAG PI_MPI PI_THREADS" >&2
    exit 2
fi
mpiexec=$1 numproc_flag=$2 pi_mpi=$3 pi_threads=$4

# Under LeakSanitizer: what Open MPI leaves allocated at MPI_Finalize is its
# own, not this program's. Full unwinding finds the library under each leak.
printf 'leak:%s\n' libmpi.so libopen-pal.so libopen-rte.so libpmix libevent libhwloc mca_ \
    >"$tmp/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$tmp/lsan.supp:fast_unwind_on_malloc=0"
export OMPI_MCA_mca_base_component_disable_dlclose=1  # components stay named

launch=("$mpiexec" --oversubscribe)
# Open MPI refuses to start as root unless told to.
[ "$(id -u)" -eq 0 ] && launch+=(--allow-run-as-root)

points=1000003  # blocks of two sizes
"$pi_threads" --workers 1 --points "$points" >"$tmp/expected" 2>/dev/null ||
    fail "pi_threads exited $?"
for ranks in 1 2 4; do
    "${launch[@]}" "$numproc_flag" "$ranks" "$pi_mpi" --points "$points" >"$tmp/out" 2>"$tmp/err"
    status=$?
    if [ "$status" -ne 0 ]; then
        fail "$ranks ranks: exited $status: $(cat "$tmp/err")"
    elif ! cmp -s "$tmp/out" "$tmp/expected"; then
        fail "$ranks ranks: got '$(cat "$tmp/out")', expected '$(cat "$tmp/expected")'"
    fi
done

# A bad argument: every rank stops, rank 0 alone says why.
"${launch[@]}" "$numproc_flag" 2 "$pi_mpi" --points 0 >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -ne 0 ] || fail "--points 0: exited 0"
[ ! -s "$tmp/out" ] || fail "--points 0: wrote to standard output: $(cat "$tmp/out")"
[ "$(grep -c '^pi_mpi: ' "$tmp/err")" -eq 1 ] ||
    fail "--points 0: expected one message from pi_mpi, got: $(cat "$tmp/err")"

finish "pi_mpi: the output of pi_threads on 1, 2 and 4 ranks"
