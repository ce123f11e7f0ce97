"""The Python examples of docs/python.md, under examples/python/: each is on
the page, runs against the installed package and prints what its comments
say: a line `print(...)  # text` prints `text` (lines without a comment
print anything)."""
import re
import subprocess
import sys

import pytest

from conftest import ROOT

EXAMPLES = sorted((ROOT / "examples" / "python").glob("*.py"))
PAGE = ROOT / "docs" / "python.md"


def test_every_example_is_on_the_page():
    # examples.docs.check compares each block with its file; this names the
    # files of examples/python/ that the page does not show.
    shown = set(re.findall(r"^<!-- example: (examples/python/\S+) -->$",
                           PAGE.read_text(encoding="utf-8"), re.M))
    assert {str(e.relative_to(ROOT)) for e in EXAMPLES} == shown


@pytest.mark.parametrize("example", EXAMPLES, ids=[e.name for e in EXAMPLES])
def test_example_prints_what_it_says(example, tmp_path):
    result = subprocess.run([sys.executable, str(example)], cwd=tmp_path, check=True,
                            capture_output=True, text=True, timeout=120)
    printed = result.stdout.splitlines()
    said = [m.group(1) if m else None for m in
            (re.search(r"print\(.*\)\s+# (.*)$", line)
             for line in example.read_text(encoding="utf-8").splitlines() if "print(" in line)]
    assert len(printed) == len(said)
    for line, expected in zip(printed, said):
        if expected is not None:
            assert line == expected
