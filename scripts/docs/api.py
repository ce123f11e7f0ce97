#!/usr/bin/python3
"""Writes the API reference pages of the documentation site from the sources.

  api.py OUTDIR      writes OUTDIR/api/{c,cpp,fortran,python}.rst

c.rst: include/rng/rng.h, every exported function, public inline function,
macro, constant and type, each with the contract comment above it.
cpp.rst: include/rng/rng.hpp, rng::generator's public members and rng::shuffle.
fortran.rst: bindings/fortran/lehmer_rng.f90, every procedure, constant and
type of the module, with its comment and its interface.
python.rst: autodoc directives for the package lehmer_rng, filled from its
docstrings by Sphinx when the built package is importable.

A comment covers the declarations that follow it up to a blank line; in rng.h
an _r form with no comment of its own is described by its process-wide form.
"""
import re
import sys
import textwrap
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
C_HEADER = ROOT / "include" / "rng" / "rng.h"
CPP_HEADER = ROOT / "include" / "rng" / "rng.hpp"
FORTRAN_MODULE = ROOT / "bindings" / "fortran" / "lehmer_rng.f90"


def heading(text, char):
    return "%s\n%s\n\n" % (text, char * len(text))


def indent(text, spaces=3):
    return textwrap.indent(text, " " * spaces, lambda line: line.strip() != "")


def rst_text(lines):
    """Comment lines as reStructuredText. The comment's own indentation is
    kept: an indented run (an example, a formula, a command) becomes a
    literal block, shown as written, and a "- " list a list. Elsewhere what rst
    would read as markup (`, *, |, and _ at the end of a word) is escaped."""
    text = textwrap.dedent("\n".join(line.rstrip() for line in lines)).strip("\n")
    blocks, block = [], []
    for line in separate_blocks(text.split("\n")) + [""]:
        if line:
            block.append(line)
        elif block:
            blocks.append(block)
            block = []
    out = []
    for block in blocks:
        if block[0].startswith(" ") and not block[0].lstrip().startswith("- "):
            out += ["::", ""] + block
        else:
            out += [escape_rst(line) for line in block]
        out.append("")
    return "\n".join(out).strip("\n")


def escape_rst(line):
    line = line.replace("\\", "\\\\")
    line = re.sub(r"([`*|])", r"\\\1", line)
    return re.sub(r"(\w)_(\W|$)", r"\1\\_\2", line)


def separate_blocks(lines):
    """A blank line wherever the indentation changes between two lines, so
    that an indented run (an example, a formula) is a block of its own however
    the comment wraps, except inside a "- " list, whose items and their
    indented continuation lines need none."""
    out = []
    previous = None         # indentation of the last line, None after a blank
    bullet = None           # indentation of the current list's items
    for line in lines:
        if not line.strip():
            out.append("")
            previous = None
            continue
        depth = len(line) - len(line.lstrip())
        is_item = line.lstrip().startswith("- ")
        if bullet is not None and not (is_item and depth == bullet) and depth != bullet + 2:
            bullet = None
        in_list = bullet is not None
        if is_item and bullet is None:
            bullet = depth
        if previous is not None and depth != previous and not in_list:
            out.append("")
        out.append(line)
        previous = depth
    return out


# ---- C -------------------------------------------------------------------

def c_comment_text(block):
    """The text of a /* ... */ comment, without its markers and margin."""
    lines = []
    for line in block.split("\n"):
        line = re.sub(r"^\s*/\*+\s?", "", line)
        line = re.sub(r"\s*\*+/\s*$", "", line)
        line = re.sub(r"^\s*\*\s?", "", line)
        lines.append(line)
    return lines


def c_items(source):
    """[(kind, payload)] in header order: ("section", (title, lines)),
    ("text", lines), ("decls", (lines, [(kind, name, signature)]))."""
    items = []
    pending = None          # the comment lines waiting for their declarations
    group = None            # the ("decls", ...) item the current run adds to
    lines = source.split("\n")
    i = 0
    in_c_api = False
    sections_seen = False   # free comments before the first section are the header's own notes

    def flush():
        nonlocal pending, group
        if pending is not None and group is None:
            items.append(("text", pending))
        pending, group = None, None

    def declare(kind, name, signature):
        nonlocal group
        if group is not None and any(n == name for _, n, _ in group[1][1]):
            return
        if group is None:
            group = ("decls", (pending or [], []))
            items.append(group)
        group[1][1].append((kind, name, signature))

    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if stripped.startswith("/*"):
            block = [line]
            while "*/" not in lines[i]:
                i += 1
                block.append(lines[i])
            i += 1
            text = c_comment_text("\n".join(block))
            section = re.match(r"-{4}\s*(.*?)\s*-+\s*$", text[0].strip())
            if section:
                flush()
                sections_seen = True
                items.append(("section", (section.group(1), text[1:])))
                continue
            if not in_c_api:
                # The file's own comment, before the declarations: the page's introduction.
                in_c_api = True
                items.append(("text", text))
                continue
            flush()
            pending = text
            continue
        if not stripped:
            if sections_seen:
                flush()
            else:
                pending, group = None, None
            i += 1
            continue
        if stripped.startswith("RNG_API "):
            decl = stripped
            while not decl.endswith(";"):
                i += 1
                decl += " " + lines[i].strip()
            signature = re.sub(r"\s+", " ", decl[len("RNG_API "):-1].replace("RNG_NOEXCEPT", "")).strip()
            name = re.search(r"(\w+)\s*\(", signature).group(1)
            process_wide = name[:-2] if name.endswith("_r") else None
            if process_wide and any(n == process_wide for _, n in c_declared(items)):
                declare_own(items, name, signature, process_wide)
                i += 1
                continue
            declare("function", name, signature)
            i += 1
            continue
        match = re.match(r"static inline (.*?(\w+)\(.*\)) RNG_NOEXCEPT \{", stripped)
        if match:
            if not match.group(2).endswith("_"):
                declare("function", match.group(2), "static inline " + match.group(1))
            else:
                pending = None
            depth = stripped.count("{") - stripped.count("}")
            while depth > 0:
                i += 1
                depth += lines[i].count("{") - lines[i].count("}")
            i += 1
            continue
        match = re.match(r"#define (\w+)", stripped)
        if match:
            name = match.group(1)
            if name.endswith("_"):
                pending = None
            elif pending is not None \
                    and all(n != name for _, n in c_declared(items)):
                declare("macro", name, name)
            while lines[i].rstrip().endswith("\\"):
                i += 1
            i += 1
            continue
        match = re.match(r"static const (\w+) (\w+) RNG_UNUSED_ = (\w+);", stripped)
        if match:
            declare("var", match.group(2), "static const %s %s" % match.group(1, 2))
            i += 1
            continue
        match = re.match(r"typedef struct (\w+) \{", stripped)
        if match:
            while not lines[i].strip().startswith("}"):
                i += 1
            declare("struct", match.group(1), match.group(1))
            i += 1
            continue
        i += 1
    flush()
    return items


def c_declared(items):
    for kind, payload in items:
        if kind == "decls":
            for k, name, _ in payload[1]:
                yield k, name


def declare_own(items, name, signature, process_wide):
    text = ["The form of :c:func:`%s` on a generator of the caller's own: does to ``*g`` "
            "what that function does to the process-wide generator." % process_wide]
    items.append(("decls", (None, [("function", name, signature)], text)))


def c_page():
    out = [heading("C interface: rng/rng.h", "=")]
    out.append(".. c:namespace:: NULL\n\n")
    for kind, payload in c_items(C_HEADER.read_text(encoding="utf-8")):
        if kind == "section":
            title, text = payload
            out.append(heading(title, "-"))
            if "".join(text).strip():
                out.append(rst_text(text) + "\n\n")
        elif kind == "text":
            out.append(rst_text(payload) + "\n\n")
        else:
            lines, decls = payload[0], payload[1]
            body = payload[2] if len(payload) > 2 else None
            by_kind = {}
            for k, name, signature in decls:
                by_kind.setdefault(k, []).append(signature)
            for n, (k, signatures) in enumerate(by_kind.items()):
                out.append(".. c:%s:: %s\n" % (k, ("\n" + " " * (len(k) + 7)).join(signatures)))
                content = rst_text(lines) if lines else (body[0] if body else "")
                out.append("\n" + indent(content) + "\n\n" if content and n == 0 else "\n")
    return "".join(out)


def c_public_names():
    """Every name of rng.h the reference must hold."""
    return sorted({name for _, name in c_declared(c_items(C_HEADER.read_text(encoding="utf-8")))})


# ---- C++ -----------------------------------------------------------------

def strip_code(line):
    """The line without its // comment and string contents (for brace counts)."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    return line.split("//")[0]


def cpp_signature(text):
    """A member's declaration text up to its body or initialiser list."""
    text = re.sub(r"\s+", " ", text).strip()
    depth = 0
    for pos, ch in enumerate(text):
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        elif depth == 0 and ch == "{":
            return text[:pos].strip()
        elif depth == 0 and ch == ":" and text[pos - 1] != ":" and text[pos + 1:pos + 2] != ":" \
                and ")" in text[:pos]:
            return text[:pos].strip()
        elif depth == 0 and ch == ";":
            return text[:pos].strip()
    return text


def cpp_items(source):
    """[("intro", lines), ("class", name, lines, members), ("function", lines, sigs)]
    where members are [(lines, [(kind, name, signature)])]."""
    lines = source.split("\n")
    items = []
    intro = []
    i = 0
    while lines[i].startswith("//"):
        intro.append(lines[i][2:].strip())
        i += 1
    items.append(("intro", intro))
    comment = []
    scope = []              # "namespace rng", "detail", "class generator", "public", "private"
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if stripped.startswith("//"):
            comment.append(stripped[2:].strip())
            i += 1
            continue
        if not stripped:
            comment = []
            if scope and scope[-1] == "public" and items[-1][3][-1][1]:
                items[-1][3].append(([], []))
            i += 1
            continue
        if stripped.startswith("#") or stripped.startswith("static_assert"):
            while stripped.startswith("static_assert") and not lines[i].rstrip().endswith(";"):
                i += 1
            i += 1
            continue
        if stripped.startswith("namespace "):
            name = stripped.split()[1]
            if name == "detail":
                depth = 0
                while True:
                    depth += strip_code(lines[i]).count("{") - strip_code(lines[i]).count("}")
                    i += 1
                    if depth == 0:
                        break
                comment = []
                continue
            scope.append("namespace " + name)
            i += 1
            continue
        if stripped.startswith("}") and scope and scope[-1].startswith("namespace"):
            scope.pop()
            i += 1
            continue
        match = re.match(r"class (\w+) \{", stripped)
        if match:
            items.append(("class", "rng::" + match.group(1), comment, [([], [])]))
            comment = []
            scope.append("class")
            i += 1
            continue
        if stripped in ("public:", "private:"):
            if scope[-1] != "class":
                scope.pop()
            scope.append(stripped[:-1])
            i += 1
            continue
        if stripped == "};" and scope and scope[-1] in ("public", "private", "class"):
            while scope and scope[-1] != "class":
                scope.pop()
            scope.pop()
            i += 1
            continue
        # A declaration: up to its ; or the end of its body.
        text = ""
        depth = 0
        started = False
        while True:
            code = strip_code(lines[i])
            text += " " + code
            depth += code.count("{") - code.count("}")
            started = started or "{" in code
            i += 1
            if (started and depth == 0) or (not started and code.rstrip().endswith(";")):
                break
        if scope and scope[-1] == "private":
            comment = []
            continue
        signature = cpp_signature(text)
        if scope and scope[-1] == "public":
            members = items[-1][3]
            if comment:
                if members[-1][1]:
                    members.append((comment, []))
                else:
                    members[-1] = (comment, [])
            comment = []
            using = re.match(r"using (\w+) = (.*)", signature)
            if using:
                members[-1][1].append(("type", using.group(1), "%s = %s" % using.groups()))
            else:
                name = re.search(r"(operator\W+|~?\w+)\s*\(", signature).group(1)
                members[-1][1].append(("function", name.strip(), signature))
        else:
            name = re.search(r"(\w+)\s*\(", signature).group(1)
            items.append(("function", comment, [("function", name, signature)]))
            comment = []
    return items


def cpp_page():
    out = [heading("C++ interface: rng/rng.hpp", "=")]
    out.append(".. cpp:namespace:: rng\n\n")
    for item in cpp_items(CPP_HEADER.read_text(encoding="utf-8")):
        if item[0] == "intro":
            out.append(rst_text(item[1]) + "\n\n")
        elif item[0] == "class":
            _, name, lines, members = item
            out.append(".. cpp:class:: %s\n\n" % name.split("::")[-1])
            if lines:
                out.append(indent(rst_text(lines)) + "\n\n")
            for member_lines, decls in members:
                by_kind = {}
                for kind, _, signature in decls:
                    by_kind.setdefault(kind, []).append(signature)
                # A comment over declarations of two kinds goes with the first.
                for n, (kind, signatures) in enumerate(by_kind.items()):
                    out.append(indent(".. cpp:%s:: %s\n" % (
                        kind, ("\n" + " " * (len(kind) + 9)).join(signatures))))
                    if member_lines and n == 0:
                        out.append("\n" + indent(rst_text(member_lines), 6) + "\n")
                    out.append("\n")
        else:
            _, lines, decls = item
            for kind, _, signature in decls:
                out.append(".. cpp:%s:: %s\n\n" % (kind, signature))
            if lines:
                out.append(indent(rst_text(lines)) + "\n\n")
    return "".join(out)


def cpp_public_names():
    names = set()
    for item in cpp_items(CPP_HEADER.read_text(encoding="utf-8")):
        if item[0] == "class":
            names.add(item[1].split("::")[-1])
            for _, decls in item[3]:
                names.update(name for _, name, _ in decls)
        elif item[0] == "function":
            names.update(name for _, name, _ in item[2])
    return sorted(names)


# ---- Fortran -------------------------------------------------------------

def fortran_items(source):
    """[("intro", lines), ("section", title), ("entity", kind, name, lines, code)]."""
    lines = source.split("\n")
    items = []
    intro = []
    i = 0
    while lines[i].startswith("!"):
        intro.append(lines[i][2:] if lines[i].startswith("! ") else lines[i][1:])
        i += 1
    items.append(("intro", intro))
    comment = []
    while i < len(lines):
        stripped = lines[i].strip()
        section = re.match(r"!\s*-{4}\s*(.*?)\s*-{4}\s*$", stripped)
        if section:
            title = section.group(1)
            while i + 1 < len(lines) and re.match(r"!\s*-{4}", lines[i + 1].strip()):
                i += 1
                title += " " + re.match(r"!\s*-{4}\s*(.*?)\s*-{4}\s*$", lines[i].strip()).group(1)
            items.append(("section", title))
            comment = []
            i += 1
            continue
        if stripped.startswith("!"):
            comment.append(stripped[1:].strip())
            i += 1
            continue
        if not stripped:
            comment = []
            i += 1
            continue
        match = re.match(r"(subroutine|function) (\w+)", stripped)
        if match:
            kind, name = match.groups()
            code = [stripped]
            i += 1
            while not re.match(r"end (subroutine|function) " + name + r"\b", lines[i].strip()):
                if not lines[i].strip().startswith("import"):
                    code.append("    " + lines[i].strip())
                i += 1
            code.append(lines[i].strip())
            items.append(("entity", kind, name, comment, code))
            comment = []
            i += 1
            continue
        match = re.match(r".*\bparameter :: (\w+)", stripped)
        if match:
            code = [stripped]
            while code[-1].endswith("&"):
                i += 1
                code.append("    " + lines[i].strip())
            items.append(("entity", "parameter", match.group(1), comment, code))
            comment = []
            i += 1
            continue
        match = re.match(r"type, bind\(C\) :: (\w+)", stripped)
        if match:
            code = [stripped]
            while not lines[i].strip().startswith("end type"):
                i += 1
                code.append(("    " if not lines[i].strip().startswith("end") else "") + lines[i].strip())
            items.append(("entity", "type", match.group(1), comment, code))
            comment = []
            i += 1
            continue
        comment = []
        i += 1
    return items


def fortran_page():
    out = [heading("Fortran interface: module lehmer_rng", "=")]
    out.append("The module ``lehmer_rng`` (``bindings/fortran/lehmer_rng.f90``, installed as "
               "``include/rng/lehmer_rng.f90``).\n\n")
    out.append(rst_text(next(item[1] for item in fortran_items(FORTRAN_MODULE.read_text(encoding="utf-8"))
                             if item[0] == "intro")) + "\n\n")
    for item in fortran_items(FORTRAN_MODULE.read_text(encoding="utf-8")):
        if item[0] == "section":
            out.append(heading(item[1], "-"))
        elif item[0] == "entity":
            _, kind, name, lines, code = item
            out.append(".. fortran-%s:: %s\n\n" % (kind, name))
            if lines:
                out.append(indent(rst_text(lines)) + "\n\n")
            out.append(indent(".. code-block:: fortran\n\n" + indent("\n".join(code))) + "\n\n")
    return "".join(out)


def fortran_public_names():
    text = FORTRAN_MODULE.read_text(encoding="utf-8")
    names = set()
    for match in re.finditer(r"^\s*public\s*::\s*(.*)$", text, flags=re.M):
        names.update(n.strip() for n in match.group(1).split(","))
    return sorted(names)


# ---- Python --------------------------------------------------------------

PYTHON_PACKAGE = ROOT / "python" / "lehmer_rng"


def python_items():
    """[(kind, name, members)] of the package, read from its sources: the
    names it takes from the extension (the __all__ of _core.pyx, which
    python/lehmer_rng/__init__.py exports, and the names __init__.py imports
    from _core one by one: a class, function or value of _core.pyx), and the
    public functions of dask.py."""
    init = (PYTHON_PACKAGE / "__init__.py").read_text(encoding="utf-8")
    core = (PYTHON_PACKAGE / "_core.pyx").read_text(encoding="utf-8")
    exported = re.search(r"^__all__ = \[(.*?)\]", core, flags=re.S | re.M)
    if exported is None:
        sys.exit("api.py: python/lehmer_rng/_core.pyx has no __all__ list")
    names = re.findall(r"\"(\w+)\"", exported.group(1))
    for line in re.findall(r"^from \._core import ([\w, ]+?)[ \t]*(?:#.*)?$", init, flags=re.M):
        names += [n.strip() for n in line.split(",") if n.strip() and n.strip() not in names]
    classes = {}
    for cls, body in re.findall(r"^cdef class (\w+)[^\n]*\n((?:[ \t]+[^\n]*\n|\n)*)", core, flags=re.M):
        classes[cls] = list(dict.fromkeys(re.findall(r"^    def ([a-zA-Z]\w*)\(", body, flags=re.M)))
    functions = set(re.findall(r"^def (\w+)\(", core, flags=re.M))
    items = []
    for name in names:
        if name in classes:
            items.append(("class", "lehmer_rng." + name, classes[name]))
        elif name in functions:
            items.append(("function", "lehmer_rng." + name, []))
        else:
            items.append(("data", "lehmer_rng." + name, []))
    dask = (PYTHON_PACKAGE / "dask.py").read_text(encoding="utf-8")
    items += [("function", "lehmer_rng.dask." + n, [])
              for n in re.findall(r"^def ([a-zA-Z]\w*)\(", dask, flags=re.M)]
    return items


def python_public_names():
    names = []
    for _, name, members in python_items():
        names.append(name)
        names += [name + "." + m for m in members]
    return names


def python_page():
    out = [heading("Python interface: lehmer_rng", "=")]
    out.append("From the docstrings of the package ``lehmer_rng`` (``python/``), as built.\n\n")
    out.append(".. automodule:: lehmer_rng\n\n")
    for kind, name, members in python_items():
        if name.startswith("lehmer_rng.dask.") and ".. automodule:: lehmer_rng.dask" not in "".join(out):
            out.append(heading("lehmer_rng.dask", "-") + ".. automodule:: lehmer_rng.dask\n\n")
        if kind == "class":
            out.append(".. autoclass:: %s\n   :members: %s\n   :show-inheritance:\n\n" % (name, ", ".join(members)))
        else:
            out.append(".. auto%s:: %s\n\n" % (kind, name))
    return "".join(out)


def main(argv):
    if len(argv) != 1:
        sys.exit(__doc__)
    api = Path(argv[0]) / "api"
    api.mkdir(parents=True, exist_ok=True)
    (api / "c.rst").write_text(c_page(), encoding="utf-8")
    (api / "cpp.rst").write_text(cpp_page(), encoding="utf-8")
    (api / "fortran.rst").write_text(fortran_page(), encoding="utf-8")
    (api / "python.rst").write_text(python_page(), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
