#!/usr/bin/env bash
# The long fuzz run: builds the fuzz targets in build-fuzz/ when needed, then
# runs every target for the given number of seconds (600 by default), as many
# at a time as there are cores, keeping what they learn in build-fuzz/corpus/
# for the next long run. Other arguments go to ctest.
#   fuzz/run-long.sh                      # ten minutes per target
#   fuzz/run-long.sh 3600 -R parse_float  # one hour of ParseFloat
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_missing_packages
configure_and_build fuzz fuzz
VIALUNE_FUZZ_SECONDS=${1:-600} ctest --test-dir build-fuzz --output-on-failure --parallel "$(nproc)" "${@:2}"
