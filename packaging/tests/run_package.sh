#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package's content, extracted into a temporary folder, is what
# a desktop program installs, and its programs run from there: they answer
# --version and --help with no display, refuse an unknown option or argument
# and say in French that there is no display, all with exit status 1 and no
# core dump, start offscreen and stay up until they are closed, and carry
# Debian's hardening (hardening-check).
#   run_package.sh PACKAGE_DIR APPSTREAMCLI HARDENING_CHECK
set -euo pipefail
package_dir=$1 appstreamcli=$2 hardening_check=$3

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

    # Without a display, each ends with exit status 1 and its French message,
    # never a signal or a core: the refusals come before Qt looks for a display.
    local refused_option="^$1 : option inconnue « --bogus »$"
    local refused_argument="^$1 : argument inattendu « extra »$"
    local no_display="^$1 : aucun affichage graphique : ni DISPLAY ni WAYLAND_DISPLAY n'est défini\.$"
    local no_platform="^$1 : plateforme graphique « junk » introuvable ; plateformes disponibles : .*offscreen"
    expect_failure "$1 --bogus" "$refused_option" /dev/null without_display "$program" --bogus
    expect_failure "$1 -platform offscreen --bogus" "$refused_option" \
        /dev/null without_display "$program" -platform offscreen --bogus
    expect_failure "$1 extra" "$refused_argument" /dev/null without_display "$program" extra
    expect_failure "$1 -style Fusion extra" "$refused_argument" /dev/null without_display "$program" -style Fusion extra
    expect_failure "$1 (no display)" "$no_display" /dev/null without_display "$program"
    expect_failure "$1 -reverse (no display)" "$no_display" /dev/null without_display "$program" -reverse
    expect_failure "$1 -platform junk" "$no_platform" /dev/null without_display "$program" -platform junk
    expect_failure "QT_QPA_PLATFORM=junk $1" "$no_platform" /dev/null without_display env QT_QPA_PLATFORM=junk "$program"

    # An answer that cannot be written is a failure: a full device, a closed output.
    expect_failure "$1 --version >/dev/full" "^$1 : impossible d'écrire la version sur la sortie standard : " \
        /dev/full without_display "$program" --version
    expect_failure "$1 --help >/dev/full" "^$1 : impossible d'écrire l'aide sur la sortie standard : " \
        /dev/full without_display "$program" --help
    status=0
    without_display "$program" --version >&- 2>/dev/null || status=$?
    [ $status -eq 1 ] || fail "$1 --version with standard output closed: exit status $status, not 1"
    status=0
    without_display "$program" --help >&- 2>&- || status=$?
    [ $status -eq 1 ] || fail "$1 --help with both outputs closed: exit status $status, not 1"
}

# expect_failure NAME PATTERN OUTPUT COMMAND...: COMMAND, run in an empty
# folder with core dumps allowed and its standard output sent to OUTPUT, ends
# with exit status 1 (not a signal), leaves no core file, and writes a line
# matching PATTERN on standard error.
expect_failure() {
    local name=$1 pattern=$2 output=$3 status=0 dir err
    shift 3
    dir=$(mktemp -d "$root/run.XXXXXX")
    (cd "$dir" && { ulimit -c unlimited 2>/dev/null || true; } && "$@" >"$output" 2>"$dir/stderr") || status=$?
    err=$(cat "$dir/stderr")
    [ $status -eq 1 ] || fail "$name: exit status $status, not 1: $err"
    grep -Eq "$pattern" <<<"$err" || fail "$name: no line matching '$pattern' on standard error: $err"
    if compgen -G "$dir/core*" >/dev/null; then
        fail "$name left a core file"
    fi
    rm -rf "$dir"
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

# Debian's hardening in both programs, as hardening-check reads it. Two of
# its checks look for marks that a program cannot always carry, however it
# is built; there the protection is looked for in the code itself:
# - control-flow protection marks a program only when every object linked
#   into it is marked, and the C library's start-up files of Debian 12
#   (Scrt1.o, crti.o) are not (hardening-check gives "no" for /usr/bin/ls
#   there too); then the program must hold the endbr64 landing pads that
#   -fcf-protection puts at the entry of its functions;
# - FORTIFY checks a call to the C library only where the size of the
#   destination is known when compiling; the copies C++'s strings and
#   containers make (memcpy, memmove, memset) go through the compiler's
#   builtins, which FORTIFY never reaches. A program whose only calls it
#   could check are those three is not a program built without FORTIFY.
scrt1=$(gcc -print-file-name=Scrt1.o 2>/dev/null || true)
for program in vialune ondrel; do
    binary=$root/usr/bin/$program skip=()
    if [ -f "$scrt1" ] && ! readelf -n "$scrt1" | grep -q 'x86 feature: IBT, SHSTK' &&
        readelf -h "$binary" | grep -q 'X86-64'; then
        skip+=(--nocfprotection)
        # grep -c reads to the end: with grep -q, objdump would die of SIGPIPE under pipefail.
        pads=$(objdump -d --no-show-raw-insn "$binary" | grep -c 'endbr64' || true)
        [ "$pads" -gt 0 ] || fail "$program: no endbr64 in its code: not built with -fcf-protection"
    fi
    report=$("$hardening_check" --verbose "$binary" 2>&1) || true
    if grep -q 'Fortify Source functions: no, only unprotected functions found' <<<"$report"; then
        unprotected=$(sed -n 's/^\tunprotected: //p' <<<"$report" | sort -u | tr '\n' ' ')
        if [[ -n $unprotected && -z $(tr ' ' '\n' <<<"$unprotected" | grep -Evx 'memcpy|memmove|memset|') ]]; then
            skip+=(--nofortify)
        fi
    fi
    if ! "$hardening_check" "${skip[@]}" "$binary"; then
        fail "$program: hardening-check ${skip[*]}: $report"
    fi
done

[ $failed -eq 0 ] && echo "the packaged programs run"
exit $failed
