#!/usr/bin/env bash
# ./run.sh          builds and starts Vialune
# ./run.sh ondrel   builds and starts Ondrel
# Without a display, the program runs on a virtual one and a screenshot of its
# first window is saved to build/<program>.png.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

program=${1:-vialune}
case "$program" in
    vialune | ondrel) ;;
    *) echo "usage: ./run.sh [vialune|ondrel]" >&2; exit 2 ;;
esac

install_missing_packages
configure_and_build build

binary=build/$program/$program
if [ ! -x "$binary" ]; then
    echo "$program is not there yet: this version of the project does not build it."
    exit 0
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$binary"
fi

# No display: a virtual one with a small window manager (without one a window
# cannot be maximised), then a screenshot of what the user would see.
screenshot=build/$program.png
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $program_pid $wm_pid $xvfb_pid 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display matchbox-window-manager -use_titlebar yes >/dev/null 2>&1 &
wm_pid=$!
sleep 1
DISPLAY=$display "$binary" &
program_pid=$!
sleep 3
DISPLAY=$display import -window root "$screenshot"
echo "No display here: $program ran on a virtual display; screenshot: $screenshot"
