# The documentation site: scripts/build-docs (no Sphinx warning, every page of
# docs/ in the navigation, every public name of the C, C++, Fortran and Python
# interfaces in the API reference), then its index and an API page loaded in
# headless Chromium with nothing written to the console; the browser check
# itself must catch a page that throws.
description="documentation site: build-docs without warnings, every name in it, pages load in headless Chromium"
packages=(git g++ python3 python3-dev python3-numpy python3-setuptools python3-wheel cython3 python3-pip
    python3-dask python3-sphinx python3-myst-parser chromium)
step_main() {
    local work=build-ci/site
    rm -rf "$work" && mkdir -p "$work"
    work=$(cd "$work" && pwd)
    scripts/build-docs "$work/html"

    printf '<!DOCTYPE html><title>t</title><script>undefined_function();</script>\n' >"$work/throws.html"
    if scripts/docs/browse "file://$work/throws.html" 2>/dev/null; then
        echo "scripts/docs/browse did not catch a page that throws" >&2
        exit 1
    fi
    scripts/docs/browse "file://$work/html/index.html" --screenshot "$work/index.png" --expect 'href="api/c.html"'
    scripts/docs/browse "file://$work/html/api/c.html" --expect 'id="c.rng_seed"'
    scripts/docs/browse "file://$work/html/api/python.html" --expect 'id="lehmer_rng.Generator"'
}
