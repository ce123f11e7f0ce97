# scripts/battery-report: its option errors, and its short dieharder set on the
# built rng-stream. The short run checks that the report is written and adds up,
# not that lehmer_rng passes (it does not pass everything). Needs python3, and
# dieharder (Debian package dieharder) for the run; host builds only.
find_package(Python3 COMPONENTS Interpreter QUIET)
find_program(DIEHARDER dieharder)
find_program(RNG_BASH bash REQUIRED)

if(Python3_Interpreter_FOUND AND TARGET rng-stream AND NOT CMAKE_CROSSCOMPILING)
    set(battery_script ${PROJECT_SOURCE_DIR}/scripts/battery-report)

    # Each bad command line: status 2 and a single line on stderr.
    add_test(NAME battery.usage
        COMMAND ${RNG_BASH} -c [=[
            python=$1 script=$2 stream=$3 dieharder=$4
            status=0
            expect_usage_error() {
                local err rc=0
                err=$("$python" "$script" "$@" 2>&1 >/dev/null) || rc=$?
                if [ "$rc" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ]; then
                    echo "FAIL: $* -> status $rc, stderr: $err"
                    status=1
                fi
            }
            expect_usage_error --bogus
            expect_usage_error --seed 4294967296
            expect_usage_error --multiplier x
            expect_usage_error --tests ''
            expect_usage_error --tests 1 --all
            expect_usage_error --out
            expect_usage_error --rng-stream /nonexistent
            if [ -n "$dieharder" ]; then
                # dieharder itself crashes on an unknown test number.
                expect_usage_error --rng-stream "$stream" --tests 99
            fi
            exit $status
        ]=] battery.usage ${Python3_EXECUTABLE} ${battery_script} $<TARGET_FILE:rng-stream>
            "$<$<BOOL:${DIEHARDER}>:${DIEHARDER}>")
    set_tests_properties(battery.usage PROPERTIES LABELS battery TIMEOUT 60)

    if(DIEHARDER)
        add_test(NAME battery.short
            COMMAND ${RNG_BASH} -c [=[
                set -eu
                python=$1 script=$2 stream=$3 report=$4
                rm -f "$report"
                "$python" "$script" --rng-stream "$stream" --out "$report"
                cat "$report"
                grep -Eq '^dieharder [0-9][0-9.]*' "$report"
                for title in 'lehmer_rng, multiplier 663608941, seed 1' 'std::mt19937, seed 5489'; do
                    row=$(grep -F "| $title |" "$report" | head -n 1)
                    IFS='|' read -r _ _ passed weak failed results _ <<<"$row"
                    if [ -z "$row" ] || [ $((passed + weak + failed)) -ne "$results" ] ||
                        [ "$results" -eq 0 ]; then
                        echo "FAIL: no consistent summary row for $title"
                        exit 1
                    fi
                done
            ]=] battery.short ${Python3_EXECUTABLE} ${battery_script} $<TARGET_FILE:rng-stream>
                ${CMAKE_CURRENT_BINARY_DIR}/battery-short.md)
        # The comparison stream is compiled by the script with this project's compiler.
        set_tests_properties(battery.short PROPERTIES
            LABELS battery TIMEOUT 600 ENVIRONMENT "CXX=${CMAKE_CXX_COMPILER}")
    endif()
endif()
