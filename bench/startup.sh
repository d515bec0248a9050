#!/usr/bin/env bash
# Start-up time and peak memory of the converter beside the bare comparison
# window (bench/BareWindow.cpp: the same 34 visible controls on a plain
# QWidget, nothing else), side by side in one run on one virtual display.
#
#   bash bench/startup.sh [RUNS]      (default 11 runs of each program)
#
# Each run starts the program through bench/first_paint, which times from
# the fork to the first drawing into the window (seen through the X DAMAGE
# extension: event-driven, resolution well under a millisecond) and reads
# the program's peak resident set size (wait4, as GNU time's %M) after it
# has stood for a moment and been asked to close. The programs alternate,
# their order swapped every run, so a change in the load of a shared machine
# falls on both; one unmeasured run of each first fills the disk and font
# caches. Prints every run, then the medians and their ratios against the
# goal: the converter within 1.25 times the bare window on both.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/virtual-display.bash

runs=${1:-11}
settle_ms=300
build=build/release

# The build of tools/test and tools/run, with the benchmarks.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPREPOCET_WERROR=ON \
    -DPREPOCET_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target Prepocet bare_window first_paint >/dev/null

converter=$build/app/Prepocet
bare=$build/bench/bare_window
watcher=$build/bench/first_paint

scratch=$(mktemp -d)
cleanup() {
    stop_virtual_display
    rm -rf "$scratch"
}
trap cleanup EXIT
start_virtual_display "$scratch"
isolate_program_environment "$scratch"

# One run of $2; appends "first_paint_ms peak_rss_kib cpu_ms" to the file $1.
measure() {
    local results=$1 program=$2 line
    line=$("$watcher" "$kMainWindowTitle" "$settle_ms" "$program" 2>"$scratch/stderr") || {
        echo "The run of $program failed:" >&2
        cat "$scratch/stderr" >&2
        return 1
    }
    echo "$line" |
        sed -E 's/^first_paint_ms=([0-9.]+) .*peak_rss_kib=([0-9]+) cpu_ms=([0-9.]+)$/\1 \2 \3/' >>"$results"
}

measure /dev/null "$converter"
measure /dev/null "$bare"
for ((run = 1; run <= runs; run++)); do
    if ((run % 2)); then
        measure "$scratch/converter" "$converter"
        measure "$scratch/bare" "$bare"
    else
        measure "$scratch/bare" "$bare"
        measure "$scratch/converter" "$converter"
    fi
done

# The median of column $2 of the file $1.
median() {
    sort -g -k "$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Runs: start to first paint, peak resident memory, processor time of the whole run"
paste "$scratch/converter" "$scratch/bare" |
    awk '{ printf "  Prepocet %6.1f ms %6d KiB %5.0f ms    bare window %6.1f ms %6d KiB %5.0f ms\n",
           $1, $2, $3, $4, $5, $6 }'

converter_ms=$(median "$scratch/converter" 1)
bare_ms=$(median "$scratch/bare" 1)
converter_kib=$(median "$scratch/converter" 2)
bare_kib=$(median "$scratch/bare" 2)
converter_cpu=$(median "$scratch/converter" 3)
bare_cpu=$(median "$scratch/bare" 3)
awk -v cm="$converter_ms" -v bm="$bare_ms" -v ck="$converter_kib" -v bk="$bare_kib" \
    -v cc="$converter_cpu" -v bc="$bare_cpu" -v n="$runs" '
BEGIN {
    printf "\nMedians of %d runs each       start to first paint   peak resident memory   (processor time)\n", n
    printf "  Prepocet                    %8.1f ms            %8.1f MiB           (%5.0f ms)\n", cm, ck / 1024, cc
    printf "  bare window                 %8.1f ms            %8.1f MiB           (%5.0f ms)\n", bm, bk / 1024, bc
    printf "  ratio (goal: at most 1.25)  %8.2f               %8.2f               (%5.2f)\n", cm / bm, ck / bk, cc / bc
    printf "Goal %s.\n", (cm / bm <= 1.25 && ck / bk <= 1.25) ? "met" : "missed"
}'
