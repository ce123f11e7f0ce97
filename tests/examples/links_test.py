#!/usr/bin/python3
"""Every relative link of README.md and docs/*.md leads somewhere: the file
or folder exists, and an anchor it names (#part) is a heading of the page
linked to, with GitHub's rule for heading anchors, or an id or name of an
HTML element there. Links inside code are not links; links with a scheme
(https:, mailto:) are left alone.

  links_test.py SOURCE_DIR
"""
import pathlib
import re
import sys
import urllib.parse

FENCE = re.compile(r"^(```|~~~)")
# [text](target) and ![alt](target), the target up to a space (a title may
# follow) or the closing parenthesis; reference definitions [name]: target.
INLINE = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^\s)>]+)>?(?:\s+[^)]*)?\)")
DEFINITION = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s.*)?$")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+?\1")
HTML_ID = re.compile(r"<[a-zA-Z][^>]*\s(?:id|name)=[\"']([^\"']+)[\"']")


def prose_lines(text):
    """(line number, line) outside fenced code, with code spans blanked."""
    inside = None
    for number, line in enumerate(text.splitlines(), 1):
        fence = FENCE.match(line.lstrip())
        if inside is None and fence:
            inside = fence.group(1)
            continue
        if inside is not None:
            if line.lstrip().startswith(inside):
                inside = None
            continue
        yield number, CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line)


def heading_text(line):
    """The text GitHub makes an anchor of: the heading without its marks."""
    text = re.sub(r"^#{1,6}\s+", "", line).rstrip()
    text = re.sub(r"\s+#+\s*$", "", text)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)  # a link: its text
    text = re.sub(r"<[^>]+>", "", text)  # inline HTML
    return text.replace("`", "").replace("*", "")


def slug(text):
    """GitHub's anchor for a heading: lower case, every character but
    letters, digits, spaces, hyphens and underscores dropped, spaces made
    hyphens."""
    text = text.strip().lower()
    text = "".join(c for c in text if c.isalnum() or c in " -_")
    return text.replace(" ", "-")


def anchors(path):
    """Every anchor of a page: its headings' (the n-th repeat of one gets
    -n), and the ids and names of its HTML elements."""
    found, seen = set(), {}
    inside = None
    for line in path.read_text(encoding="utf-8").splitlines():
        fence = FENCE.match(line.lstrip())
        if inside is None and fence:
            inside = fence.group(1)
            continue
        if inside is not None:
            if line.lstrip().startswith(inside):
                inside = None
            continue
        if re.match(r"^#{1,6}\s", line):
            base = slug(heading_text(line))
            n = seen.get(base, 0)
            seen[base] = n + 1
            found.add(base if n == 0 else f"{base}-{n}")
        found.update(HTML_ID.findall(line))
    return found


def check(root):
    failures = []
    pages = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    cache = {}
    count = 0
    for page in pages:
        for number, line in prose_lines(page.read_text(encoding="utf-8")):
            targets = INLINE.findall(line)
            definition = DEFINITION.match(line)
            if definition:
                targets.append(definition.group(1))
            for target in targets:
                if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", target):
                    continue  # https:, mailto: and the like
                count += 1
                where = f"{page.relative_to(root)}:{number}: {target}"
                path_part, _, anchor = target.partition("#")
                path_part = urllib.parse.unquote(path_part)
                linked = (page.parent / path_part).resolve() if path_part else page
                if not linked.exists():
                    failures.append(f"{where}: no such file")
                    continue
                if root.resolve() not in linked.resolve().parents and linked.resolve() != root.resolve():
                    failures.append(f"{where}: outside the repository")
                    continue
                if anchor:
                    if linked.is_dir() or linked.suffix != ".md":
                        failures.append(f"{where}: an anchor in a file that is not a page")
                        continue
                    if linked not in cache:
                        cache[linked] = anchors(linked)
                    if urllib.parse.unquote(anchor) not in cache[linked]:
                        failures.append(f"{where}: no heading or id '{anchor}' in {linked.name}")
    return count, failures


def self_test():
    """The anchor rule on headings of the kinds these pages have."""
    cases = {
        "## rng_uniform(a, b)": "rng_uniforma-b",
        "## The C and C++ interfaces": "the-c-and-c-interfaces",
        "### `rng::generator` and [links](x.md)": "rnggenerator-and-links",
        "# What never changes: 2.0 and 2.1": "what-never-changes-20-and-21",
        "## Fill paths ##": "fill-paths",
    }
    return [f"slug of {h!r}: {slug(heading_text(h))!r}, expected {want!r}"
            for h, want in cases.items() if slug(heading_text(h)) != want]


def main():
    root = pathlib.Path(sys.argv[1])
    failures = self_test()
    count, broken = check(root)
    failures += broken
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"links: all {count} relative links of README.md and docs/ lead somewhere")


if __name__ == "__main__":
    main()
