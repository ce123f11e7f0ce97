"""Builds lehmer_rng._core from the library's own sources in this checkout.

The library's sources are those the top CMakeLists.txt gives the target
lehmer_rng; they are compiled with the library's own flags (C++17, the
optimisation level of its default Release build, no floating-point
contraction, no exceptions, and the options CMakeLists.txt gives single
sources) and linked into the extension,
whose only exported symbol is its module entry point. rng/version.h is
written from cmake/version.h.in with the project version, as CMake does.
"""
import re
from pathlib import Path

import numpy
from Cython.Build import cythonize
from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*lehmer_rng\s+VERSION\s+(\d+)\.(\d+)\.(\d+)", text)
    if match is None:
        raise RuntimeError("no 'project(lehmer_rng VERSION x.y.z' in " + str(ROOT / "CMakeLists.txt"))
    return tuple(match.groups())


def library_sources():
    """The .cpp files of src/ that add_library/target_sources give the
    library's targets (lehmer_rng and its object libraries lehmer_rng_*):
    those named, and for ${var} those its file(GLOB var ...) patterns
    (src/<folder>/*.cpp) match, each pattern's sorted by name as CMake sorts
    them."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = {}
    for call in re.finditer(r"file\(\s*GLOB\s+(\w+)\s([^)]*)\)", text):
        found[call.group(1)] = [
            source
            for pattern in call.group(2).split() if re.fullmatch(r"src/[\w/]*\*\.cpp", pattern)
            for source in sorted(path.relative_to(ROOT).as_posix() for path in ROOT.glob(pattern))]
    sources = []
    for call in re.finditer(r"(?:add_library|target_sources)\(\s*lehmer_rng\w*\s([^)]*)\)", text):
        for token in call.group(1).split():
            variable = re.fullmatch(r"\$\{(\w+)\}", token)
            if variable and variable.group(1) not in found:
                raise RuntimeError("%s: %s is no file(GLOB) of src/<folder>/*.cpp, which this build reads"
                                   % (ROOT / "CMakeLists.txt", token))
            for source in found[variable.group(1)] if variable else [token]:
                if source.startswith("src/") and source.endswith(".cpp") and source not in sources:
                    sources.append(source)
    if not sources:
        raise RuntimeError("found no library sources for lehmer_rng in " + str(ROOT / "CMakeLists.txt"))
    return sources


def source_options():
    """{source: [options]} from set_source_files_properties(... PROPERTIES
    COMPILE_OPTIONS ...) calls of the top CMakeLists.txt."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    options = {}
    for call in re.finditer(r"set_source_files_properties\(([^)]*?)PROPERTIES\s+COMPILE_OPTIONS\s+([^)]*)\)", text):
        for source in call.group(1).split():
            options.setdefault(source, []).extend(call.group(2).split())
    return options


def write_version_header(directory):
    major, minor, patch = project_version()
    template = (ROOT / "cmake" / "version.h.in").read_text(encoding="utf-8")
    values = {
        "PROJECT_VERSION_MAJOR": major,
        "PROJECT_VERSION_MINOR": minor,
        "PROJECT_VERSION_PATCH": patch,
        "PROJECT_VERSION": ".".join((major, minor, patch)),
    }

    def substitute(match):
        if match.group(1) not in values:
            raise RuntimeError("cmake/version.h.in: no value for @" + match.group(1) + "@")
        return values[match.group(1)]

    header = Path(directory) / "rng" / "version.h"
    header.parent.mkdir(parents=True, exist_ok=True)
    text = re.sub(r"@([A-Za-z_]+)@", substitute, template)
    if not header.exists() or header.read_text(encoding="utf-8") != text:
        header.write_text(text, encoding="utf-8")


# The library's own compile options (the top CMakeLists.txt: CMake's Release
# level, its target options and rng_exact_floating_point), after any CFLAGS of
# the caller's, so that they win.
OPTIMISATION = ["-O3", "-DNDEBUG"]
# The parallel fills start POSIX threads (Threads::Threads).
THREADS = ["-pthread"]
LIBRARY_FLAGS = OPTIMISATION + THREADS + [
    "-std=c++17", "-ffp-contract=off", "-fno-exceptions", "-fvisibility=hidden",
    "-fno-fast-math", "-fno-unsafe-math-optimizations", "-fno-associative-math",
    "-fno-reciprocal-math", "-fsigned-zeros", "-fno-finite-math-only",
]


class build_library_and_ext(build_ext):
    def build_extensions(self):
        generated = Path(self.build_temp).resolve() / "generated"
        write_version_header(generated)
        include_dirs = [str(ROOT / "include"), str(generated), str(ROOT / "src")]
        sources = [str(ROOT / s) for s in library_sources()]
        # A change of any header or table rebuilds every object, and the extension.
        headers = [str(f) for d in ("include", "src") for f in sorted((ROOT / d).rglob("*"))
                   if f.is_file() and f.suffix not in (".cpp", ".py")]
        # One compile per set of options: most sources share the library's,
        # a few add options of their own.
        per_source = source_options()
        groups = {}
        for source in library_sources():
            groups.setdefault(tuple(per_source.get(source, ())), []).append(str(ROOT / source))
        objects = []
        for extra, group in groups.items():
            objects += self.compiler.compile(
                group,
                output_dir=str(Path(self.build_temp) / "library"),
                include_dirs=include_dirs,
                extra_postargs=LIBRARY_FLAGS + list(extra),
                depends=headers,
            )
        for ext in self.extensions:
            ext.include_dirs = include_dirs + ext.include_dirs
            ext.extra_objects = objects + ext.extra_objects
            ext.depends = ext.depends + sources + headers
        super().build_extensions()


core = Extension(
    "lehmer_rng._core",
    sources=["lehmer_rng/_core.pyx"],
    include_dirs=[numpy.get_include()],
    define_macros=[("NPY_NO_DEPRECATED_API", "NPY_1_7_API_VERSION")],
    language="c++",
    extra_compile_args=OPTIMISATION + THREADS + ["-std=c++17", "-ffp-contract=off"],
    # Only PyInit__core is exported: the library linked in stays private to
    # the extension (its own process-wide generator).
    extra_link_args=THREADS + ["-Wl,--version-script=" + str(HERE / "lehmer_rng" / "_core.map")],
    depends=[str(HERE / "lehmer_rng" / "_core.map")],
)

setup(
    version=".".join(project_version()),
    packages=["lehmer_rng"],
    package_data={"lehmer_rng": ["_core.pyi", "py.typed"]},
    include_package_data=False,
    ext_modules=cythonize(
        [core],
        build_dir="build/cython",
        compiler_directives={"language_level": 3},
    ),
    cmdclass={"build_ext": build_library_and_ext},
)
