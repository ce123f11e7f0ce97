"""Prints, for each group of the Python package's tests, the Debian packages
that this interpreter lacks for it: "package:", "bitgen:" and "dask:" lines,
each followed by the missing package names (nothing when complete)."""
import importlib.util
import os
import sysconfig

GROUPS = {
    "package": [("numpy", "python3-numpy"), ("setuptools", "python3-setuptools"),
                ("wheel", "python3-wheel"), ("Cython", "cython3"), ("pip", "python3-pip"),
                ("pytest", "python3-pytest")],
    "bitgen": [("scipy", "python3-scipy")],
    "dask": [("dask.array", "python3-dask"), ("distributed", "python3-distributed")],
}


def present(module):
    try:
        return importlib.util.find_spec(module) is not None
    except ImportError:
        return False


for group, needs in GROUPS.items():
    missing = [package for module, package in needs if not present(module)]
    if group == "package" and not os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")):
        missing.append("python3-dev")
    print(group + ":" + "".join(" " + package for package in missing))
