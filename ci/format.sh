# clang-format with the project's .clang-format: nothing to change.
description="clang-format (.clang-format)"
packages=(git clang-format)
step_main() {
    local sources
    mapfile -t sources < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.c')
    clang-format --dry-run -Werror "${sources[@]}"
}
