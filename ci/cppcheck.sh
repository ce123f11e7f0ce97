# cppcheck over every C and C++ file of the repository, each with the
# definitions and include paths it is compiled with: those of the build's
# compile_commands.json, and for the files that no target of this build
# compiles (the consumer projects, the docs' examples, the Python peer of the
# benchmarks, anything an absent package leaves out) the public and test
# include paths. Zero findings, and every file analysed: a file cppcheck
# cannot analyse (an #error it reaches, a syntax error, no valid
# configuration) fails the step, as does one it never checked.
description="cppcheck, every C and C++ file as compiled, zero findings"
packages=(git cmake make g++ libgtest-dev pkg-config cppcheck python3)
step_main() {
    local work=build-ci/cppcheck
    cmake -S . -B "$work" -DRNG_BUILD_TESTS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
    /usr/bin/python3 - "$work" <<'PY'
import json, os, subprocess, sys
work = os.path.abspath(sys.argv[1])
root = os.getcwd()
db = json.load(open(os.path.join(work, "compile_commands.json")))
listed = {os.path.realpath(e["file"]) for e in db}
includes = ["-I" + os.path.join(root, p) for p in ("include", "tests/support")] + \
    ["-I" + os.path.join(work, p) for p in ("include", "tests/variate_calls")]
tracked = subprocess.run(["git", "ls-files", "*.c", "*.cpp"], check=True, capture_output=True,
                         text=True).stdout.split()
for f in tracked:
    path = os.path.join(root, f)
    if os.path.realpath(path) not in listed:
        std = "-std=c11" if f.endswith(".c") else "-std=c++17"
        db.append({"directory": root, "file": path, "arguments": ["cc", std, *includes, "-c", path]})
json.dump(db, open(os.path.join(work, "all_commands.json"), "w"), indent=1)
open(os.path.join(work, "files.txt"), "w").write("\n".join(sorted(tracked)) + "\n")
PY
    rm -rf "$work/cppcheck-cache" && mkdir -p "$work/cppcheck-cache"
    # The settings a conforming binary64 target reports through <cfloat>
    # (system headers are not read), and GCC's mark of 128-bit integers;
    # useStlAlgorithm is a matter of taste that the loops over lanes decline.
    cppcheck --project="$work/all_commands.json" --library=googletest \
        --enable=warning,style,performance,portability,information --inline-suppr \
        -DFLT_EVAL_METHOD=0 -DFLT_RADIX=2 -DDBL_MANT_DIG=53 -DDBL_MAX_EXP=1024 -D__SIZEOF_INT128__=16 \
        --suppress=useStlAlgorithm --suppress=missingIncludeSystem --suppress=unmatchedSuppression \
        --cppcheck-build-dir="$work/cppcheck-cache" -j "$jobs" \
        --template='{file}:{line}: {severity} {id}: {message}' >"$work/cppcheck.log" 2>&1 || true
    local findings unchecked
    findings=$(grep -v -e '^Checking ' -e '^[0-9]*/[0-9]* files checked' "$work/cppcheck.log" || true)
    unchecked=$(comm -23 "$work/files.txt" \
        <(sed -n "s|^Checking \($PWD/\)\{0,1\}\([^ :]*\).*|\2|p" "$work/cppcheck.log" | sort -u))
    if [ -n "$findings" ] || [ -n "$unchecked" ]; then
        [ -z "$findings" ] || echo "$findings" >&2
        [ -z "$unchecked" ] || echo "cppcheck did not analyse:" $unchecked >&2
        exit 1
    fi
    echo "cppcheck: $(wc -l <"$work/files.txt") files analysed, no findings"
}
