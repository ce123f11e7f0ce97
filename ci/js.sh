# The JavaScript package in js/: the README's build-and-test line as it
# stands, then the package's tests in the test build (npm test from a copy,
# the page and the known answers in headless Chromium against rng-stream and
# rng-spectral, npm pack installed offline, the declarations, the examples).
description="JavaScript package: README line, npm test, the page in headless Chromium, offline install"
packages=(git cmake make g++ libgtest-dev emscripten nodejs chromium node-typescript)
# Debian's nodejs comes without npm, which is a package of its own; a nodejs
# that brings its own npm (NodeSource's) conflicts with that package.
command -v npm >/dev/null || packages+=(npm)
js_line='cd js && npm run build && npm test'
step_main() {
    readme_line "    $js_line"
    run_line "$js_line"
    ensure_default_build --target rng-stream rng-spectral
    ctest --test-dir build -L js -j "$jobs"
    require_tests build js.package js.pack js.page js.types js.examples
}
