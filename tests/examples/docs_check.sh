#!/usr/bin/env bash
# Every C, C++, Fortran, Python, R or JavaScript code block of README.md and docs/*.md (and
# a CMake one where a marker names a file) is the text of a file under
# examples/, named by a marker line directly above its fence:
#   <!-- example: examples/<path> -->
# Fails for a language-tagged block without a marker, a marker not followed by
# a fence, a block that differs from its file, an example file of examples/docs/
# that no page shows, and a printed value of an example (its "example"
# records) that its text does not state.
#   docs_check.sh SOURCE_DIR
set -u
. "$(dirname "$0")/../support/driver.sh"
src=$1
cd "$src" || die "no source folder $src"

shown=" "
for page in README.md docs/*.md; do
    # Each block: "<fence line number> <tag> <marker path or ->", and its text
    # in $tmp/block.<fence line number>.
    rm -f "$tmp"/block.*
    awk -v dir="$tmp" '
        function flush() { if (name != "") close(name) }
        inside && /^```[[:space:]]*$/ { inside = 0; flush(); name = ""; next }
        inside { print > name; next }
        /^```/ {
            tag = substr($0, 4); sub(/[[:space:]].*/, "", tag)
            path = "-"
            if (prev ~ /^<!-- example: [^ ]+ -->$/) { path = prev; sub(/^<!-- example: /, "", path); sub(/ -->$/, "", path) }
            print NR, (tag == "" ? "-" : tag), path
            inside = 1; name = dir "/block." NR; printf "" > name
            prev = $0; next
        }
        prev ~ /^<!-- example: / && !inside { print "marker", NR - 1 }
        { prev = $0 }
    ' "$page" >"$tmp/blocks"
    while read -r line tag path; do
        if [ "$line" = marker ]; then
            fail "$page:$tag: an example marker not directly above a fence"
            continue
        fi
        case $tag in
            c | cpp | c++ | fortran | python | py | r | js | javascript | ts | typescript) ;;
            cmake) [ "$path" != - ] || continue ;; # compared where a marker names a file
            *)
                [ "$path" = - ] || fail "$page:$line: a marker above a $tag block"
                continue
                ;;
        esac
        if [ "$path" = - ]; then
            fail "$page:$line: a $tag block without a marker line <!-- example: examples/... -->"
            continue
        fi
        if [ ! -f "$path" ] || [[ $path != examples/* ]]; then
            fail "$page:$line: the marker names $path, which is not a file under examples/"
            continue
        fi
        cmp -s "$path" "$tmp/block.$line" ||
            fail "$page:$line: the block differs from $path:"$'\n'"$(diff "$path" "$tmp/block.$line")"
        shown+="$path "
    done <"$tmp/blocks"
done

for path in examples/docs/*; do
    [[ $shown == *" $path "* ]] || fail "$path is shown by no page"
done

# What an example prints, its page says: each printed word is in its text.
while read -r path words; do
    for word in $words; do
        grep -qF -- "$word" "$path" || fail "$path prints $word, which its text does not state"
    done
done < <(known_answers example)

finish "documentation: every code block is its example file"
