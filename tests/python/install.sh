# Builds the Python package with pip from a staged copy of what python/ needs
# from the checkout (python/, src/, include/, the top CMakeLists.txt for the
# version, cmake/version.h.in), so that the build writes nothing into the
# source tree, and installs it into WORK/site.
# Usage: install.sh PYTHON SOURCE_DIR WORK
set -euo pipefail
python=$1 source=$2 work=$3

rm -rf "$work/stage" "$work/site"
mkdir -p "$work/stage/cmake"
cp -R "$source/python" "$source/src" "$source/include" "$work/stage/"
cp "$source/CMakeLists.txt" "$work/stage/"
cp "$source/cmake/version.h.in" "$work/stage/cmake/"
rm -rf "$work/stage/python/build" "$work/stage/python/"*.egg-info

PIP_ROOT_USER_ACTION=ignore "$python" -m pip install --no-build-isolation --no-index --no-deps \
    --no-cache-dir --disable-pip-version-check --target "$work/site" "$work/stage/python"
test -f "$work/site/lehmer_rng/__init__.py"
