#!/usr/bin/env bash
# Shows a test that depends on timing before CI meets it: runs the browser
# tests (build-wasm/: the bindings and the pages in Chromium) and the widget
# tests (build/: the windows, the sheets, the programs, the screen reader's
# names) ROUNDS times (10 unless told), pinned to a few cores on which
# stress-ng keeps a competing CPU load, as on a small CI machine that is busy
# with other work. The rounds take turns: the tests one at a time beside a
# quarter of a load, side by side as test.sh runs them beside half a load,
# one at a time beside a full load, side by side beside twice what the
# cores can do. A test that reads a state the page sets from a timer fails
# when the page is quick beside the test (a light load, no other test beside
# it: run side by side, the other test hides it), one that gives up too soon
# when everything is slow (a heavy one). Prints
# each failure with its test, its round and the load, keeps each failing
# round's output, and ends with a summary line; exits non-zero on any
# failure.
#
#   scripts/repeat-under-load.sh [ROUNDS]
#
# VIALUNE_LOAD_CORES: the cores the tests and the load share (taskset's list,
# "0,1" unless told: two cores, as CI's machine). Both trees are built first
# (scripts/setup.sh; build-wasm/ needs `npm ci` in web/tests, see test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

rounds=${1:-10}
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [ROUNDS]   (ROUNDS a whole number of at least 1, 10 by default)" >&2
    exit 2
fi
cores=${VIALUNE_LOAD_CORES:-0,1}
# One load worker per core of the list ("0,1", "2-5" or "0,4-6").
workers=0
IFS=, read -r -a ranges <<<"$cores"
for range in "${ranges[@]}"; do
    if [[ $range =~ ^([0-9]+)-([0-9]+)$ ]]; then
        workers=$((workers + BASH_REMATCH[2] - BASH_REMATCH[1] + 1))
    else
        workers=$((workers + 1))
    fi
done

if ! command -v stress-ng >/dev/null 2>&1; then
    echo "stress-ng is missing: scripts/setup.sh installs it" >&2
    exit 2
fi
if [ ! -d web/tests/node_modules/playwright-core ]; then
    echo "the browser tests' package is missing: run" \
        "(cd web/tests && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci) first (see test.sh)" >&2
    exit 2
fi
configure_and_build programs
configure_and_build_web

# Each suite: its tree, ctest's selection, how many tests at once side by side.
suites=(browser widgets)
declare -A tree=([browser]=build-wasm [widgets]=build)
declare -A selection=(
    [browser]="-R ^web_"
    # The Qt programs' tests (GoogleTest's names have a dot), not the package's checks.
    [widgets]="-R (_test\$|_test_|screen_reader) -E (package|packaged|desktop_entries|metainfo)"
)
declare -A side_by_side=([browser]=2 [widgets]=$JOBS)

logs=$(mktemp -d "${TMPDIR:-/tmp}/repeat-under-load.XXXXXX")
# Each round's load in per cent of the cores (stress-ng's workers and the
# share of the time each keeps busy), and whether its tests run side by side.
levels=(25 50 100 200)
together=(no yes no yes)
load=""
stop_load() {
    if [ -n "$load" ]; then
        kill "$load" 2>/dev/null || true
        wait "$load" 2>/dev/null || true
        load=""
    fi
}
start_load() {
    local level=$1
    if [ "$level" -le 100 ]; then
        taskset -c "$cores" stress-ng --cpu "$workers" --cpu-load "$level" --quiet &
    else
        taskset -c "$cores" stress-ng --cpu $((workers * level / 100)) --quiet &
    fi
    load=$!
}
trap stop_load EXIT
echo "== $rounds rounds on cores $cores beside stress-ng (${levels[*]} % of the cores in turn); logs in $logs"

failures=0
failed_rounds=0
declare -A failed_tests=()
for ((round = 1; round <= rounds; ++round)); do
    start=$SECONDS
    round_failed=0
    turn=$(((round - 1) % ${#levels[@]}))
    level=${levels[$turn]}
    how="load $level %, $([ "${together[$turn]}" = yes ] && echo "side by side" || echo "one at a time")"
    start_load "$level"
    for suite in "${suites[@]}"; do
        log="$logs/round-$round-$suite.log"
        list="${tree[$suite]}/Testing/Temporary/LastTestsFailed.log"
        rm -f "$list"
        # shellcheck disable=SC2086 # the selection is words on purpose
        if ! QT_QPA_PLATFORM=offscreen taskset -c "$cores" \
            ctest --test-dir "${tree[$suite]}" --output-on-failure ${selection[$suite]} \
                -j"$([ "${together[$turn]}" = yes ] && echo "${side_by_side[$suite]}" || echo 1)" >"$log" 2>&1; then
            # ctest lists what failed as "number:name"; a run that failed otherwise says so.
            names=$(cut -d: -f2- "$list" 2>/dev/null || true)
            [ -n "$names" ] || names="(ctest itself failed: see the log)"
            while IFS= read -r name; do
                echo "FAILED round $round/$rounds ($how): $name ($suite, ${tree[$suite]}; output in $log)"
                failures=$((failures + 1))
                failed_tests[$name]=$((${failed_tests[$name]:-0} + 1))
            done <<<"$names"
            round_failed=1
        else
            rm -f "$log"
        fi
    done
    stop_load
    failed_rounds=$((failed_rounds + round_failed))
    echo "round $round/$rounds ($how):" \
        "$([ $round_failed -eq 0 ] && echo passed || echo FAILED) in $((SECONDS - start)) s"
done

if [ "$failures" -eq 0 ]; then
    rmdir "$logs" 2>/dev/null || true
    echo "== repeat-under-load: $rounds rounds in a row, no failure"
    exit 0
fi
summary=""
for name in "${!failed_tests[@]}"; do
    summary+="${summary:+, }$name (${failed_tests[$name]}x)"
done
echo "== repeat-under-load: $failures failures in $failed_rounds of $rounds rounds: $summary; logs in $logs"
exit 1
