# The documentation site: scripts/build-docs (no Sphinx warning, every page of
# docs/ in the navigation, every public name of the C, C++, Fortran and Python
# interfaces in the API reference, the JavaScript page), then served on
# 127.0.0.1 and its index, an API page and the JavaScript page loaded in
# headless Chromium with nothing written to the console; the browser check
# itself must catch a page that throws.
description="documentation site: build-docs without warnings, every name in it, pages load in headless Chromium"
packages=(git g++ python3 python3-dev python3-numpy python3-setuptools python3-wheel cython3 python3-pip
    python3-dask python3-sphinx python3-myst-parser nodejs emscripten chromium)
step_main() {
    local work=build-ci/site
    rm -rf "$work" && mkdir -p "$work"
    work=$(cd "$work" && pwd)
    scripts/build-docs "$work/html"
    printf '<!DOCTYPE html><title>t</title><script>undefined_function();</script>\n' >"$work/html/throws.html"

    /usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$work/html" 0 >"$work/server.log" 2>&1 &
    local server=$! url="" i
    # shellcheck disable=SC2064
    trap "kill $server 2>/dev/null" EXIT
    for i in $(seq 100); do
        url=$(sed -n 's|.*(\(http://127\.0\.0\.1:[0-9]*/\)).*|\1|p' "$work/server.log")
        [ -n "$url" ] && break
        sleep 0.1
    done
    [ -n "$url" ] || { cat "$work/server.log" >&2; echo "the web server did not start" >&2; exit 1; }

    if scripts/docs/browse "${url}throws.html" 2>/dev/null; then
        echo "scripts/docs/browse did not catch a page that throws" >&2
        exit 1
    fi
    scripts/docs/browse "${url}index.html" --screenshot "$work/index.png" --expect 'href="api/c.html"'
    scripts/docs/browse "${url}api/c.html" --expect 'id="c.rng_seed"'
    scripts/docs/browse "${url}api/python.html" --expect 'id="lehmer_rng.Generator"'
    if [ -d js/page ]; then
        # The page draws from seed 1 on load: its first draw is rng_next's.
        scripts/docs/browse "${url}js/page/index.html" --expect '0.1545084968675793'
    fi
    kill "$server"
    trap - EXIT
}
