#!/usr/bin/env bash
# The tools and examples include only what a user has: the public headers
# (those in include/rng/ and the generated rng/version.h), the standard and
# system headers, and their own shared header (tools/common/ for the tools,
# examples/common/ for the examples).
#   includes.sh SOURCE_DIR
set -u
src=$1
# shellcheck source=../support/driver.sh
. "$src/tests/support/driver.sh"

public=" rng/version.h "
for h in "$src"/include/rng/*; do
    public+="rng/$(basename "$h") "
done

check_dir() {
    local dir=$1 shared=$2 file line name
    while IFS= read -r file; do
        while IFS= read -r line; do
            name=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$line")
            if [[ $name == rng/* ]]; then
                [[ $public == *" $name "* ]] || fail "$file: $name is not a public header"
            elif [[ $line == *\"* ]]; then
                # A quoted name must be the folder's own shared header.
                local found
                found=$(realpath -m "$(dirname "$file")/$name")
                [[ -f $found && $found == "$(realpath "$src/$shared")"/* ]] ||
                    fail "$file: \"$name\" is not in $shared/"
            else
                for root in src demo tests tools examples; do
                    [ ! -e "$src/$root/$name" ] || fail "$file: <$name> is the project's $root/$name"
                done
            fi
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
    done < <(find "$src/$dir" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.c' -o -name '*.h' \))
}
check_dir tools tools/common
check_dir examples examples/common
finish "tools and examples include only public headers and their own shared ones"
