#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package's content, extracted into a temporary folder, is what
# a desktop program installs, and its programs run from there: they answer
# --version and --help with no display, refuse an unknown option, and start
# offscreen and stay up until they are closed.
#   run_package.sh PACKAGE_DIR APPSTREAMCLI
set -euo pipefail
package_dir=$1 appstreamcli=$2

root=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$package_dir"/vialune_*.deb "$root"

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# What is installed, for each program: its menu entry, metadata, icons at
# every size (a PNG of that size) and scalable, and its manual pages.
sizes=(16 22 24 32 48 64 128 256)
for program in vialune ondrel; do
    id=org.vialune.${program^}
    for file in usr/bin/$program usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
        usr/share/icons/hicolor/scalable/apps/$id.svg \
        usr/share/man/man1/$program.1.gz usr/share/man/fr/man1/$program.1.gz; do
        [ -f "$root/$file" ] || fail "$file is missing"
    done
    for size in "${sizes[@]}"; do
        png=usr/share/icons/hicolor/${size}x${size}/apps/$id.png
        file --brief "$root/$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size x $size PNG"
    done
    grep -qx "Exec=$program" "$root/usr/share/applications/$id.desktop" || fail "$id.desktop does not start $program"
    grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "$id.desktop does not show the icon $id"
done
for file in usr/share/doc/vialune/copyright usr/share/doc/vialune/changelog.gz; do
    [ -f "$root/$file" ] || fail "$file is missing"
done
# The metadata, desktop entries and icons together, as a software centre reads them.
"$appstreamcli" validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

# Runs a command with no display at all: the answer must come before any window.
without_display() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
}
check_command_line() {  # PROGRAM VERSION
    local program=$root/usr/bin/$1 out status
    out=$(without_display "$program" --version) || fail "$1 --version: exit status $?"
    [ "$out" = "$2" ] || fail "$1 --version: '$out', not '$2'"

    out=$(LC_ALL=C without_display "$program" --help) || fail "$1 --help: exit status $?"
    for line in "Utilisation : $program \[options\]" "^  -h, --help +Affiche cette aide et quitte\.$" \
        "^  -v, --version +Affiche la version et quitte\.$"; do
        grep -Eq "$line" <<<"$out" || fail "$1 --help lacks '$line': $out"
    done

    status=0
    out=$(QT_QPA_PLATFORM=offscreen "$program" --bogus 2>&1) || status=$?
    [ $status -eq 1 ] || fail "$1 --bogus: exit status $status, not 1"
    grep -q "^$1 : option inconnue « --bogus »$" <<<"$out" || fail "$1 --bogus: $out"
}
check_command_line vialune "Vialune 1.7"
check_command_line ondrel "Ondrel 3.0"

# Both start on the offscreen platform and are still up a few seconds later;
# they end when told to (SIGTERM, the closing signal of a session).
programs=(vialune ondrel)
for program in "${programs[@]}"; do
    QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" >"$root/$program.log" 2>&1 &
    pids+=($!)
done
sleep 4
for i in "${!programs[@]}"; do
    program=${programs[$i]} pid=${pids[$i]}
    if kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid"
        status=0
        wait "$pid" || status=$?
        [ $status -eq 143 ] || fail "$program did not end on SIGTERM (exit status $status)"
    else
        status=0
        wait "$pid" || status=$?
        fail "$program ended by itself (exit status $status): $(cat "$root/$program.log")"
    fi
done
pids=()

[ $failed -eq 0 ] && echo "the packaged programs run"
exit $failed
