#!/usr/bin/env bash
# Installs what is missing, then configures and builds the project in build/.
# Sourced by run.sh and test.sh; idempotent and quick when everything is there.
set -euo pipefail

# How many compilers and tests run at once; VIALUNE_JOBS=4 leaves room for other work.
JOBS=${VIALUNE_JOBS:-$(nproc)}

PACKAGES=(
    cmake ninja-build g++ libgtest-dev libbenchmark-dev
    ccache  # a second build of the same sources, in this clone or another, compiles nothing again
    g++-aarch64-linux-gnu qemu-user
    qt6-base-dev qt6-qpa-plugins libgl-dev
    fonts-liberation2 fonts-urw-base35 fonts-dejavu-core
    xvfb xauth matchbox-window-manager imagemagick
    at-spi2-core dbus-daemon dbus-bin python3-gi gir1.2-atspi-2.0  # what a screen reader hears: the accessibility bus, read by a test
    poppler-utils  # pdfinfo, pdffonts, pdftotext, pdftoppm: the printed sheet's checks
    qt6-translations-l10n  # Qt's own texts (context menus) in the user's language
    librsvg2-bin dpkg-dev fakeroot file lintian appstream desktop-file-utils  # icons, the package, its checks
    devscripts  # hardening-check, on the packaged programs
    clang libclang-rt-14-dev  # the fuzz targets
    clang-format  # the sources are checked against .clang-format (scripts/check-format.sh)
    stress-ng  # a competing CPU load beside the tests (scripts/repeat-under-load.sh)
    emscripten chromium  # the web edition: the core in WebAssembly, its pages tested in a browser
    qt6-charts-dev libqt6opengl6-dev  # the calibration window's figure (Qt Charts asks for Qt OpenGL's CMake files)
)

install_missing_packages() {
    local missing=() pkg
    for pkg in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    # npm for the browser tests; a node installed from elsewhere brings its own.
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These packages are missing and this user cannot install them: ${missing[*]}" >&2
            exit 1
        fi
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The build trees are described once, in CMakePresets.json (the core-only
# trees, the programs' tree build/, the WebAssembly tree) and
# fuzz/CMakePresets.json (the fuzz targets); a preset's tree is build/ for
# "programs" and build-<preset>/ for the others.
tree_of_preset() {
    if [ "$1" = programs ]; then echo build; else echo "build-$1"; fi
}

# Configures the tree of the preset $1 (of the CMake project in $2, the
# repository by default) and builds it. A tree is configured afresh, from an
# empty cache, whenever what describes it has changed since it was last
# configured: the presets, the toolchain files, the compiler launcher, so that
# a flag changed there reaches every existing tree as it reaches a new one.
# The compiler cache hashes paths relative to the clone, so that a fresh clone
# elsewhere (as CI builds) finds what an earlier clone compiled.
configure_and_build() {
    local preset=$1 source_dir=${2:-.} launcher=() build_dir fingerprint
    build_dir=$(tree_of_preset "$preset")
    if [ "$preset" != wasm ] && command -v ccache >/dev/null 2>&1; then
        export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
        # The trees compiled with debug information (build/, build-sanitizers/)
        # found in the cache too: their objects then name the first clone's
        # folder, which only a debugger reads.
        export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    fingerprint=$( { cat CMakePresets.json fuzz/CMakePresets.json cmake/*.cmake; echo "${launcher[*]}"; } |
        sha256sum | cut -d' ' -f1)
    local stamp=$build_dir/.configured-from
    if [ ! -f "$build_dir/CMakeCache.txt" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$fingerprint" ]; then
        (cd "$source_dir" && cmake --preset "$preset" --fresh "${launcher[@]}")
        echo "$fingerprint" >"$stamp"
    fi
    cmake --build "$build_dir" --parallel "$JOBS"
}

# The core compiled to WebAssembly and the web pages, in build-wasm/ (the
# pages in build-wasm/web/site/). NODE_PATH lets emscripten's optimiser find
# Debian's acorn also when node itself comes from elsewhere. emscripten keeps
# its own cache of its libraries; the compiler cache is not put before em++.
configure_and_build_web() {
    NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} configure_and_build wasm
}
