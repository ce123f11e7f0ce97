#!/usr/bin/python3
"""Fails unless the built site OUTDIR holds every page of docs/ in its
navigation and every public name of the interfaces, read from the sources:
the declarations of rng/rng.h and rng/rng.hpp and the public entities of the
Fortran module (as scripts/docs/api.py reads them), and the Python package's
names (python/lehmer_rng/__init__.py's imports, the public functions of
lehmer_rng.dask, the public methods and properties of the extension's
classes in _core.pyx).

  check.py OUTDIR ROOT
"""
import html
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import api  # noqa: E402


def ids(page):
    return set(re.findall(r'\bid="([^"]+)"', page.read_text(encoding="utf-8")))


def cpp_signatures(page):
    text = page.read_text(encoding="utf-8")
    signatures = []
    for dt in re.findall(r'<dt class="sig sig-object cpp"[^>]*>(.*?)</dt>', text, flags=re.S):
        signatures.append(re.sub(r"\s+", " ", html.unescape(re.sub(r"<[^>]+>", "", dt))))
    return signatures


def c_names_of_header():
    """The names rng.h declares for its users, read without api.py's parser:
    every RNG_API function, and every static inline one not ending in _."""
    text = api.C_HEADER.read_text(encoding="utf-8")
    names = set(re.findall(r"^RNG_API [^;(]*?\b(\w+)\s*\(", text, flags=re.M))
    names.update(n for n in re.findall(r"^static inline [^(]*?\b(\w+)\(", text, flags=re.M)
                 if not n.endswith("_"))
    return names


def cpp_names_of_header():
    """The public members of rng::generator (each declaration at the class's
    indentation between public: and private:) and the functions of namespace
    rng outside detail, read without api.py's parser."""
    text = api.CPP_HEADER.read_text(encoding="utf-8")
    public = re.search(r"^class generator \{\npublic:\n(.*?)^private:", text, flags=re.S | re.M).group(1)
    names = set()
    for line in public.split("\n"):
        if re.match(r"^    [^\s/]", line):
            using = re.match(r"^    using (\w+)", line)
            name = using or re.search(r"(operator\s*[^\s\w(]+|operator\(\)|~?\w+)\s*\(", line)
            if name:
                names.add(re.sub(r"\s+", "", name.group(1)))
    outside = re.sub(r"namespace detail \{.*?^\}  // namespace detail", "", text, flags=re.S | re.M)
    outside = re.sub(r"^class generator \{.*?^\};", "", outside, flags=re.S | re.M)
    names.update(re.findall(r"^(?:template <[^>]*>\s*)?[\w:<>]+ (\w+)\(", outside, flags=re.M))
    return names


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    out, root = Path(argv[0]), Path(argv[1])
    missing = []

    index = (out / "index.html").read_text(encoding="utf-8")
    for page in sorted((root / "docs").glob("*.md")):
        if not (out / (page.stem + ".html")).is_file():
            missing.append("the page docs/%s (no %s.html)" % (page.name, page.stem))
        elif 'href="%s.html"' % page.stem not in index:
            missing.append("docs/%s in the navigation of index.html" % page.name)

    c_ids = ids(out / "api" / "c.html")
    c_names = sorted(set(api.c_public_names()) | c_names_of_header())
    missing += ["rng.h: " + n for n in c_names if "c." + n not in c_ids]

    signatures = cpp_signatures(out / "api" / "cpp.html")
    cpp_names = sorted(set(api.cpp_public_names()) | cpp_names_of_header())
    for name in cpp_names:
        pattern = re.escape(name) + (r"\s*\(" if name.startswith("operator") else r"\b")
        if not any(re.search(r"(^|\W)" + pattern, s) for s in signatures):
            missing.append("rng.hpp: " + name)

    fortran_ids = ids(out / "api" / "fortran.html")
    for name in api.fortran_public_names():
        if not any(re.fullmatch(r"fortran-[a-z]+-" + re.escape(name.lower()), i.lower()) for i in fortran_ids):
            missing.append("Fortran: " + name)

    python_ids = ids(out / "api" / "python.html")
    missing += ["Python: " + n for n in api.python_public_names() if n not in python_ids]

    if (root / "js" / "page").is_dir():
        for name in ["js/page/" + p.name for p in (root / "js" / "page").iterdir()] + \
                ["js/lehmer_rng.js", "js/lehmer_rng_wasm.js"]:
            if not (out / name).is_file():
                missing.append("the JavaScript page's " + name)
        if 'href="js/page/index.html"' not in index:
            missing.append("a link to the JavaScript page in index.html")

    if missing:
        print("check.py: the site lacks:\n  " + "\n  ".join(missing), file=sys.stderr)
        return 1
    print("check.py: every page of docs/ and %d C, %d C++, %d Fortran and %d Python names are in the site"
          % (len(c_names), len(cpp_names), len(api.fortran_public_names()),
             len(api.python_public_names())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
