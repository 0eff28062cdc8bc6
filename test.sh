#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
# The chemistry core is also built and tested with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitizers/, and where long double is
# not the x87 format, to show that its digits do not depend on it: with
# long double as the 64-bit double (build-ld64/, what MSVC and Apple's arm64
# compilers have) and cross-built for 64-bit ARM, where it is quad precision,
# run under qemu-user (build-aarch64/), and compiled to WebAssembly with
# emscripten and run under node (build-wasm/), where the web pages built on it
# are also tested in Chromium (web/tests/). The core benchmark is built in build/
# but not run (build/chemistry/bench/core_benchmark). The fuzz targets of
# fuzz/ are built with clang in build-fuzz/ and each run briefly on its corpus.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

# Each stage's time, for the record: "== <stage>: <seconds> s".
stage_start=$SECONDS
took() {
    echo "== $1: $((SECONDS - stage_start)) s"
    stage_start=$SECONDS
}
install_missing_packages
took "packages"

# Each tree is a preset of CMakePresets.json, configured again when it changes.
configure_and_build sanitizers
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitizers -j"$JOBS" --output-on-failure
took "core with the sanitizers"

configure_and_build ld64
ctest --test-dir build-ld64 -j"$JOBS" --output-on-failure
took "core with long double as double"

configure_and_build aarch64
ctest --test-dir build-aarch64 -j"$JOBS" --output-on-failure
took "core for 64-bit ARM"

# The browser tests' one npm package, pinned by web/tests/package-lock.json;
# Chromium is Debian's, nothing else is downloaded.
(cd web/tests && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
configure_and_build_web
# Each test is a program of its own under node (the browser tests one more):
# two at a time.
ctest --test-dir build-wasm -j2 --output-on-failure
took "WebAssembly and the pages"

# A fixed count of inputs per target, from its seeds; fuzz/README.md has the longer run.
configure_and_build fuzz fuzz
ctest --test-dir build-fuzz -j"$JOBS" --output-on-failure
took "fuzz targets"

configure_and_build programs
QT_QPA_PLATFORM=offscreen ctest --test-dir build -j"$JOBS" --output-on-failure
took "programs"
