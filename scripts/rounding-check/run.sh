#!/usr/bin/env bash
# The rounding of the results shown, against exact fractions (check.py), over
# some 80,000 cases per seed. Needs a native build of the core:
#   scripts/rounding-check/run.sh build [seed...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-build}" && pwd)"
shift || true
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O1 -I"$root" "$here/driver.cpp" "$build/chemistry/libchemistry.a" -o "$work/driver"
for seed in "${@:-33}"; do
    python3 "$here/check.py" "$work/driver" "$seed"
done
