# Sphinx configuration of the documentation site; scripts/build-docs runs
# sphinx-build with -c pointing here, on a folder it fills from docs/ and the
# generated API pages. RNG_DOCS_VERSION, RNG_DOCS_PYTHON (where the built
# Python package lies) and RNG_DOCS_EXTRA (files copied to the site as they
# are) come from build-docs.
import os
import sys

project = "lehmer_rng"
author = "The lehmer_rng authors"
copyright = "2026, " + author
version = release = os.environ.get("RNG_DOCS_VERSION", "")

extensions = ["myst_parser", "sphinx.ext.autodoc"]
source_suffix = {".rst": "restructuredtext", ".md": "markdown"}
root_doc = "index"
# Literal blocks from the sources' comments are shown as written, not highlighted.
highlight_language = "none"
exclude_patterns = ["_build"]

# Headings get anchors, so that links such as performance.md#rng-stream hold.
myst_heading_anchors = 3
# A link to a page or an anchor that is not there is a warning, and a warning
# fails the build (-W).
myst_all_links_external = False

if os.environ.get("RNG_DOCS_PYTHON"):
    sys.path.insert(0, os.environ["RNG_DOCS_PYTHON"])
autodoc_member_order = "bysource"

html_theme = "alabaster"
html_title = "lehmer_rng " + release
html_theme_options = {"description": "A Lehmer random number generator whose every draw is the same bit for bit, in every language it serves",
                      "fixed_sidebar": True, "show_relbars": True, "page_width": "1100px"}
html_sidebars = {"**": ["about.html", "navigation.html", "searchbox.html"]}
html_extra_path = [os.environ["RNG_DOCS_EXTRA"]] if os.environ.get("RNG_DOCS_EXTRA") else []
html_show_sourcelink = False
html_copy_source = False


# The package's docstrings start with their signature, "name(args) -> what:
# text"; the extension's functions have no signature Python can read, so
# the arguments are taken from that first line (the line stays in the text).
autodoc_docstring_signature = False


def docstring_signature(app, what, name, obj, options, signature, return_annotation):
    import re
    doc = getattr(obj, "__doc__", None) or ""
    match = re.match(r"\s*(\w+)(\(.*?\))", doc)
    if match and match.group(1) == name.rsplit(".", 1)[-1] and what in ("function", "method"):
        return match.group(2), None
    return signature, return_annotation


# The docstrings are plain text, written for help(): shown as they are.
def docstring_as_text(app, what, name, obj, options, lines):
    if what == "data":
        lines[:] = []  # the docstring of the value's type
    elif any(line.strip() for line in lines):
        lines[:] = ["::", ""] + ["    " + line for line in lines] + [""]


# Types of the C and C++ standard libraries and numpy's classes, which these
# pages do not document.
nitpicky = True
nitpick_ignore_regex = [
    ("c:identifier", r"u?int(8|16|32|64)_t|size_t"),
    ("cpp:identifier", r"std(::.*)?|RandomIt"),
    ("py:class", r"numpy(\..*)?"),
]


def setup(app):
    app.connect("autodoc-process-signature", docstring_signature)
    app.connect("autodoc-process-docstring", docstring_as_text)
    # The Fortran module's entities, each with an anchor and an index entry.
    for kind in ("subroutine", "function", "parameter", "type"):
        app.add_object_type("fortran-" + kind, "f" + kind[:3],
                            indextemplate="pair: %s; Fortran " + kind)
