#!/usr/bin/python3
"""Prints the site's index page (MyST): the README's introduction, then the
tables of contents: every page of docs/ (SRC holds a copy of them), the named
ones first in reading order and any other after them by name, and the API
reference pages.

  index.py SRC > SRC/index.md
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ORDER = ["interface", "languages", "python", "r", "javascript", "variates", "exactness", "compatibility", "parallel",
         "tools", "quality", "pictures", "battery-full", "performance", "packaging", "ci"]
API = ["api/c", "api/cpp", "api/fortran", "api/python"]


def main(argv):
    if len(argv) != 1:
        sys.exit(__doc__)
    src = Path(argv[0])
    pages = sorted(p.stem for p in src.glob("*.md") if p.stem != "index")
    pages = [p for p in ORDER if p in pages] + [p for p in pages if p not in ORDER]
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    intro = re.search(r"^# .*?\n(.*?)^## ", readme, flags=re.S | re.M).group(1).strip()
    print("# lehmer_rng\n")
    print(intro + "\n")
    if (ROOT / "js" / "page").is_dir():
        print("The generator's lattice and spectral figures are drawn live in the browser on "
              '<a href="js/page/index.html">the interactive page</a>.\n')
    print("```{toctree}\n:caption: Guide\n:maxdepth: 1\n\n" + "\n".join(pages) + "\n```\n")
    print("```{toctree}\n:caption: API reference\n:maxdepth: 1\n\n" + "\n".join(API) + "\n```")


if __name__ == "__main__":
    main(sys.argv[1:])
