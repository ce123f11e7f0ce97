"""The package as a whole: what it tells a user whose install lacks an
optional dependency."""
import subprocess
import sys


def test_dask_module_without_dask_names_the_package():
    # dask made unimportable, as on an install without python3-dask.
    code = "import sys\nsys.modules['dask'] = None\nimport lehmer_rng.dask\n"
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60)
    assert result.returncode != 0
    last = result.stderr.strip().splitlines()[-1]
    assert last.startswith("ModuleNotFoundError: lehmer_rng.dask needs dask") and "python3-dask" in last
    # The rest of the package imports as before.
    result = subprocess.run([sys.executable, "-c", "import sys\nsys.modules['dask'] = None\nimport lehmer_rng\n"
                             "print(lehmer_rng.Generator(1).next())"], capture_output=True, text=True, timeout=60)
    assert result.stdout == "0.1545084968675793\n"


def test_package_exports_every_name_of_the_stubs():
    # The package takes its names from _core.__all__: a function given a stub
    # but left out of that list would be missing from lehmer_rng.
    import ast
    import pathlib

    import lehmer_rng

    stubs = ast.parse((pathlib.Path(lehmer_rng._core.__file__).parent / "_core.pyi").read_text())
    public = set()
    for node in stubs.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            public.add(node.name)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name):
            public.add(node.target.id)
    public = {name for name in public if not name.startswith("_")}
    assert public - {"next"} == set(lehmer_rng.__all__)
    assert all(hasattr(lehmer_rng, name) for name in public)
    assert "next" not in lehmer_rng.__all__ and lehmer_rng.next is lehmer_rng._core.next
