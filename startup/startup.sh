#!/usr/bin/env bash
# Start-up cost of Vialune and Ondrel beside a minimal Qt 6 Widgets program:
# each probe runs its program's start-up and prints the processor time used
# from launch to its first painted window. The three run interleaved, round
# after round, so that the machine's other work weighs on each alike; the
# ratio is taken within each round and its median printed.
#
#   startup/startup.sh [rounds] [build dir]     # default: 21 rounds, build/
set -euo pipefail
rounds=${1:-21}
build=${2:-build}
bench=$build/startup
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run first, not counted: it brings the programs and libraries into the cache.
for probe in baseline vialune ondrel; do "$bench/startup_$probe" >/dev/null 2>&1; done

declare -A times ratios
for ((i = 0; i < rounds; i++)); do
    b=$("$bench/startup_baseline" 2>/dev/null)
    v=$("$bench/startup_vialune" 2>/dev/null)
    o=$("$bench/startup_ondrel" 2>/dev/null)
    times[baseline]+="$b "
    times[vialune]+="$v "
    times[ondrel]+="$o "
    ratios[vialune]+="$(awk -v a="$v" -v b="$b" 'BEGIN { print a / b }') "
    ratios[ondrel]+="$(awk -v a="$o" -v b="$b" 'BEGIN { print a / b }') "
done

printf '%-10s %22s %26s\n' program "median CPU ms to paint" "median ratio to baseline"
for probe in baseline vialune ondrel; do
    t=$(tr ' ' '\n' <<<"${times[$probe]}" | grep . | median)
    if [ "$probe" = baseline ]; then
        r=1
    else
        r=$(tr ' ' '\n' <<<"${ratios[$probe]}" | grep . | median)
    fi
    printf '%-10s %22.1f %26.3f\n' "$probe" "$t" "$r"
done
echo "($rounds interleaved rounds, QT_QPA_PLATFORM=$QT_QPA_PLATFORM)"
