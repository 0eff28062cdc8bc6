#!/usr/bin/env bash
# Takes the README's screenshots again from a build folder, without building:
#   docs/screenshots.sh [build]            (default: build)
# Each one is a fresh run of build/vialune/tests/vialune_tour or
# build/ondrel/tests/ondrel_tour under Xvfb with matchbox-window-manager: at
# 1280 x 800 for the README's first screenshots, at 1024 x 600 for the three
# windows that scroll on a small screen. Writes docs/*.png; under a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
vialune_tour=$build/vialune/tests/vialune_tour
ondrel_tour=$build/ondrel/tests/ondrel_tour
for tour in "$vialune_tour" "$ondrel_tour"; do
    if [ ! -x "$tour" ]; then
        echo "$tour is missing: build the project first (cmake --build $build)" >&2
        exit 1
    fi
done

# Xvfb, matchbox-window-manager and ImageMagick's import come with
# scripts/setup.sh; install them here when this machine has not run it.
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v matchbox-window-manager >/dev/null || missing+=(matchbox-window-manager)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

xvfb_pid=
wm_pid=
runtime=$(mktemp -d)  # Qt's XDG_RUNTIME_DIR
stop_display() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    xvfb_pid= wm_pid=
}
trap 'stop_display; rm -rf "$runtime"' EXIT

# start_display WIDTHxHEIGHT: a virtual display of that size with a window
# manager (without one a window cannot be maximised); sets DISPLAY.
start_display() {
    stop_display
    local n
    for n in $(seq 90 150); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    export DISPLAY=:$n
    Xvfb "$DISPLAY" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.1
    done
    matchbox-window-manager -use_titlebar yes >/dev/null 2>&1 &
    wm_pid=$!
    sleep 0.5
}

# shoot TOUR SCENE FILE
shoot() {
    echo "docs/$3"
    # The C locale and the same fonts everywhere: the same pixels on every machine.
    XDG_RUNTIME_DIR=$runtime LC_ALL=C.UTF-8 LANGUAGE= QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 "$1" "$2" "docs/$3"
}

start_display 1280x800
shoot "$vialune_tour" menu vialune-menu.png
shoot "$vialune_tour" solution vialune-solution.png
shoot "$vialune_tour" dilution vialune-dilution.png
shoot "$vialune_tour" masse-molaire vialune-masse-molaire.png
shoot "$vialune_tour" apropos vialune-apropos.png
shoot "$vialune_tour" formule vialune-formule.png
shoot "$vialune_tour" gamme vialune-gamme.png
shoot "$vialune_tour" etiquette vialune-etiquette.png
shoot "$vialune_tour" etalonnage vialune-etalonnage.png
shoot "$ondrel_tour" ondrel ondrel.png
shoot "$ondrel_tour" apropos ondrel-apropos.png
shoot "$ondrel_tour" formule ondrel-formule.png
shoot "$ondrel_tour" refus ondrel-refus.png

start_display 1024x600
shoot "$vialune_tour" dilution vialune-dilution-1024x600.png
shoot "$vialune_tour" solution vialune-solution-1024x600.png
shoot "$vialune_tour" masse-molaire vialune-masse-molaire-1024x600.png
