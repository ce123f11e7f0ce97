# The Python package from the checkout: the README's install line in a fresh
# virtual environment, a wheel built without isolation installed into another
# fresh one, a smoke test in each, and the package's tests in the test build.
description="Python package: README install, wheel into a fresh venv, its tests"
packages=(git cmake make g++ libgtest-dev python3 python3-dev python3-numpy python3-setuptools python3-wheel
    cython3 python3-pip python3-venv python3-build python3-pytest python3-scipy python3-dask python3-distributed)
python_install_line='/usr/bin/python3 -m venv --system-site-packages ~/.venvs/rng && ~/.venvs/rng/bin/pip install --no-build-isolation --no-index python/'

python_smoke() {
    (
        cd "$2"
        "$1" - <<'PY'
import pathlib
import numpy as np
import lehmer_rng, lehmer_rng.dask
g = lehmer_rng.Generator(1)
assert (g.next(), g.state) == (0.1545084968675793, 663608941)
numpy_rng = np.random.Generator(lehmer_rng.BitGenerator(1))
assert (numpy_rng.random(1000) == lehmer_rng.Generator(1).random(1000)).all()
x = lehmer_rng.dask.random((100, 100), (30, 7), seed=1).compute()
assert (x.ravel() == lehmer_rng.Generator(1).random(10000)).all()
assert np.isfinite(lehmer_rng.Generator(1).normal(1000)).all()
package = pathlib.Path(lehmer_rng.__file__).parent
assert (package / "_core.pyi").exists() and (package / "py.typed").exists()
print("lehmer_rng", lehmer_rng.__version__, "works from", package)
PY
    )
}

step_main() {
    readme_line "    $python_install_line"
    local work=build-ci/python
    rm -rf "$work" && mkdir -p "$work/home" "$work/run"
    work=$(cd "$work" && pwd)
    export PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_ROOT_USER_ACTION=ignore

    HOME=$work/home run_line "$python_install_line"
    python_smoke "$work/home/.venvs/rng/bin/python" "$work/run"

    /usr/bin/python3 -m build --wheel --no-isolation --outdir "$work/dist" python/
    # What the install line and the page's wheel line leave in the checkout
    # is ignored by git.
    python_wheel_line='/usr/bin/python3 -m build --wheel --no-isolation --outdir dist python/'
    grep -Fxq "    $python_wheel_line" docs/python.md || { echo "docs/python.md no longer holds: $python_wheel_line" >&2; exit 1; }
    run_line "$python_wheel_line" >/dev/null
    local left
    left=$(git ls-files --others --exclude-standard -- dist python)
    [ -z "$left" ] || { printf 'the Python build commands leave files git does not ignore:\n%s\n' "$left" >&2; exit 1; }
    /usr/bin/python3 -m venv --system-site-packages "$work/wheel-venv"
    "$work/wheel-venv/bin/pip" install --no-index "$work"/dist/lehmer_rng-*.whl
    python_smoke "$work/wheel-venv/bin/python" "$work/run"

    ensure_default_build
    ctest --test-dir build -L python -j "$jobs"
    require_tests build python.install python.generator python.process_wide python.variates python.bitgen python.dask \
        python.examples python.examples.dask python.package
}
