# cppcheck over every C and C++ source: zero findings.
description="cppcheck, zero findings"
packages=(git cmake make g++ libgtest-dev pkg-config cppcheck)
step_main() {
    cmake -S . -B build-ci/cppcheck >/dev/null  # the generated headers
    local cpp_sources
    mapfile -t cpp_sources < <(git ls-files '*.cpp' '*.hpp' '*.h')
    cppcheck --std=c++17 --language=c++ --enable=warning,style,performance,portability \
        --error-exitcode=1 --inline-suppr --quiet -I include -I src -I build-ci/cppcheck/include \
        "${cpp_sources[@]}"
}
