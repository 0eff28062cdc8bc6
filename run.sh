#!/usr/bin/env bash
# ./run.sh          builds and starts Vialune
# ./run.sh ondrel   builds and starts Ondrel
# ./run.sh web      builds the web pages and serves them on 127.0.0.1 (the port is printed)
# Without a display, the program runs on a virtual one and a screenshot of its
# first window is saved to build/<program>.png.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

program=${1:-vialune}
case "$program" in
    vialune | ondrel | web) ;;
    *) echo "usage: ./run.sh [vialune|ondrel|web]" >&2; exit 2 ;;
esac

install_missing_packages

if [ "$program" = web ]; then
    configure_and_build_web
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    echo "Web edition: http://127.0.0.1:$port/ (the toolkit), http://127.0.0.1:$port/ondrel.html (the pupils' page); Ctrl+C stops"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-wasm/web/site
fi
configure_and_build programs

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
