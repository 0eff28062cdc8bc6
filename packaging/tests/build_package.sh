#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build tree into OUT_DIR, as the
# `package` target does, and checks it: its control fields, and lintian
# with no error and no warning (its notes are shown, not failed on).
#   build_package.sh CPACK CPACK_CONFIG LINTIAN OUT_DIR
set -euo pipefail
cpack=$1 config=$2 lintian=$3 out_dir=$4

rm -rf "$out_dir"
mkdir -p "$out_dir"
if ! "$cpack" -G DEB --config "$config" -B "$out_dir" >"$out_dir/cpack.log" 2>&1; then
    cat "$out_dir/cpack.log"
    exit 1
fi
debs=("$out_dir"/vialune_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one vialune_*.deb in $out_dir"; exit 1; }
deb=${debs[0]}
echo "built $deb"

failed=0
expect_field() {  # FIELD REGEX
    local value
    value=$(dpkg-deb --field "$deb" "$1")
    if [[ ! $value =~ $2 ]]; then
        echo "$1: '$value' does not match '$2'"
        failed=1
    fi
}
expect_field Package '^vialune$'
expect_field Version '^1\.7$'
expect_field Section '^education$'
expect_field Maintainer "^L'équipe Vialune <vialune@example\.org>$"
# dpkg-shlibdeps found Qt's libraries; the fallback fonts are there too.
expect_field Depends 'libqt6widgets6 \(>= [0-9.]+\)'
expect_field Depends 'fonts-liberation2'
expect_field Depends 'fonts-dejavu-core'
expect_field Depends 'fonts-urw-base35'
expect_field Recommends 'qt6-translations-l10n'
# A desktop calculator for the calculator buttons: the programs they try
# (windows/calculator.cpp), in the same order.
expect_field Recommends 'gnome-calculator \| kcalc \| mate-calc \| galculator \| qalculate-qt \| qalculate-gtk \| speedcrunch \| x11-apps'

"$lintian" --display-info --fail-on error,warning "$deb" || failed=1
exit $failed
