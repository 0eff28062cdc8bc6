#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
# The chemistry core is also built and tested with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitizers/, and the fuzz targets of
# fuzz/ are built with clang in build-fuzz/ and each run briefly on its corpus.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

install_missing_packages

configure_and_build build-sanitizers -DVIALUNE_CORE_ONLY=ON \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitizers --output-on-failure

configure_and_build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure

# A fixed count of inputs per target, from its seeds; fuzz/README.md has the longer run.
configure_and_build_from fuzz build-fuzz -DCMAKE_CXX_COMPILER=clang++
ctest --test-dir build-fuzz --output-on-failure
