#!/usr/bin/env bash
# under_window_manager.sh WM PROGRAM [ARGUMENTS...]: runs PROGRAM on a virtual
# X display of 1366 x 768 under the window manager WM (matchbox-window-manager,
# openbox), on Qt's xcb platform, and exits with its status. Exits 77 (ctest
# reports the test as skipped) when Xvfb, xprop or WM is not installed.
set -euo pipefail
wm=$1
shift
for needed in Xvfb xprop "$wm"; do
    command -v "$needed" >/dev/null || {
        echo "skipped: $needed is not installed"
        exit 77
    }
done

scratch=$(mktemp -d)
xvfb_pid=
wm_pid=
trap 'kill $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Xvfb chooses a free display and writes its number once it takes clients.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 number <"$scratch/display"
export DISPLAY=:$number

case "$wm" in
    matchbox-window-manager) "$wm" -use_titlebar yes >/dev/null 2>&1 & ;;
    *) "$wm" >/dev/null 2>&1 & ;;
esac
wm_pid=$!
# The window manager manages the display once the root window names it.
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 "$@"
