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
