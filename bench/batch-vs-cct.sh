#!/usr/bin/env bash
# Converts the same file of points with prepocet-batch and with PROJ's cct
# running the same pipeline, both directions, side by side, and prints each
# program's time, processor time and peak memory and the ratios of the
# times: on one core, both programs pinned to it and cct writing its own
# output file (-o), its fastest way, and with prepocet-batch on all the
# cores it may use. Each run is timed end to end, reading the file and
# writing the output to a file, and the best of several runs counts, which
# evens out a busy machine.
#
#   bash bench/batch-vs-cct.sh [points] [runs] [method]
#
# method is prepocet-batch's --method: helmert (the default) or cuzk, ČÚZK's
# national transformation, which PROJ 9.1 cannot run, and for which cct runs
# the 7-parameter pipeline, the nearest it has; or jtsk03 or gku, GKÚ's,
# for which cct runs the very pipeline projinfo lists from ETRS89 to S-JTSK
# [JTSK03] or S-JTSK with Baltic heights (EPSG:8353 or EPSG:5514, each with
# EPSG:8357), GKÚ's grids from national/grids on its data path beside the
# system's proj.db. Both programs then read and write easting, northing and
# Bpv height inverse.
#
# Needs a release build (cmake --build build/release --target
# prepocet-batch print_pipeline), cct from proj-bin and GNU time;
# tools/setup installs them.
set -euo pipefail
cd "$(dirname "$0")/.."

points=${1:-1000000}
runs=${2:-3}
method=${3:-helmert}
batch=${PREPOCET_BATCH:-build/release/batch/prepocet-batch}
print_pipeline=${PREPOCET_PRINT_PIPELINE:-build/release/oracle/print_pipeline}
[ -x "$batch" ] || { echo "no $batch: build it first" >&2; exit 2; }
[ -x "$print_pipeline" ] || { echo "no $print_pipeline: build it first" >&2; exit 2; }
command -v cct >/dev/null || { echo "no cct: install proj-bin" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "no /usr/bin/time: install time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

slovak=false
case $method in
jtsk03 | gku) slovak=true ;;
esac

# The conversion as one PROJ pipeline, the one the tests hold PROJ to. cct
# reads longitude, latitude and height and writes easting -Y, northing -X and
# height; the axis swap at the end of the inverse one lets cct read X, Y and
# height as prepocet-batch does.
pipeline=$("$print_pipeline")
inverse_pipeline="$pipeline +step +proj=axisswap +order=-2,-1"
cct_columns=(-c 2,1,3,4)
batch_axes=()
if $slovak; then
    proj_db=""
    for folder in $(projinfo --searchpaths 2>/dev/null) /usr/share/proj; do
        [ -f "$folder/proj.db" ] && { proj_db=$folder/proj.db; break; }
    done
    [ -n "$proj_db" ] || { echo "no proj.db: install proj-data" >&2; exit 2; }
    cp "$proj_db" national/grids/sk_gku_*.tif "$work/"
    export PROJ_DATA=$work PROJ_LIB=$work PROJ_NETWORK=OFF
    target=EPSG:8353+EPSG:8357
    grid=sk_gku_Slovakia_ETRS89h_to_Baltic1957.tif
    if [ "$method" = gku ]; then
        target=EPSG:5514+EPSG:8357
        grid=sk_gku_JTSK03_to_JTSK.tif
    fi
    # Latitude, longitude and height in; easting, northing and Bpv height out.
    pipeline=$(projinfo -s EPSG:4937 -t "$target" --spatial-test intersects \
        --bbox 16.8,47.7,22.6,49.6 -o PROJ --single-line 2>/dev/null |
        grep '^+proj=pipeline' | grep -F "$grid" | grep -F 'helmert +x=-485.014055' | head -n 1)
    [ -n "$pipeline" ] || { echo "projinfo lists no pipeline to $target" >&2; exit 2; }
    inverse_pipeline=$pipeline
    cct_columns=()
    batch_axes=(--axes epsg5514)
fi

# Points over the Czech lands (over Slovakia for GKÚ's methods), the same
# every time: latitude, longitude, ellipsoidal height, separated by blanks
# as both programs read them.
if $slovak; then
    area='47.8 1.7 17.0 5.4'
else
    area='48.6 2.4 12.2 6.6'
fi
awk -v n="$points" -v area="$area" 'BEGIN {
    split(area, a, " ")
    srand(20240501)
    for (i = 0; i < n; i++)
        printf "%.7f %.7f %.2f\n", a[1] + rand() * a[2], a[3] + rand() * a[4], rand() * 1600
}' >"$work/wgs84.txt"
# The national methods cover only their grids: keep the points inside them,
# so that both programs convert the same points in full.
if [ "$method" != helmert ]; then
    "$batch" --method "$method" "$work/wgs84.txt" 2>/dev/null |
        awk 'NR > 1 && NF == 6 { print $1, $2, $3 }' >"$work/inside.txt" || true
    mv "$work/inside.txt" "$work/wgs84.txt"
    points=$(wc -l <"$work/wgs84.txt")
fi
# Their S-JTSK X, Y and height (Bessel, or Bpv for the national method), for
# the inverse. The batch converter exits with 1 when some line fails.
if [ "$method" != helmert ]; then
    columns='{ print $4, $5, $6 }'
else
    columns='{ print $7, $8, $6 }'
fi
{ "$batch" --method "$method" "${batch_axes[@]}" "$work/wgs84.txt" 2>/dev/null || true; } |
    awk "NR > 1 $columns" >"$work/sjtsk.txt"

# Runs a command runs times, each writing its own output file (its
# standard output, if any, is dropped); prints the best time in seconds,
# and the processor time (user and system, all threads) in seconds and the
# peak memory in megabytes of that run. The processor time is less
# disturbed by other work on a shared machine.
best() {
    local best_seconds="" best_cpu="" best_kb=""
    for _ in $(seq "$runs"); do
        rm -f "$work/out"
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>&1
        read -r seconds user system kb <"$work/time"
        if [ -z "$best_seconds" ] || awk -v a="$seconds" -v b="$best_seconds" 'BEGIN { exit !(a < b) }'; then
            best_seconds=$seconds
            best_cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
            best_kb=$kb
        fi
    done
    echo "$best_seconds $best_cpu $((best_kb / 1024))"
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'
}

# One core: both programs pinned to the first processor this script may use,
# where prepocet-batch, which counts the processors it may use, converts on
# one worker beside its reading and writing thread. cct writes its own
# output file (-o), its fastest way. All cores: prepocet-batch unpinned.
core=$(taskset -pc $$ | awk -F': ' '{ print $2 }' | cut -d, -f1 | cut -d- -f1)
pinned=(taskset -c "$core")

printf '%d points, best of %d runs, %d cores, --method %s\n' "$points" "$runs" "$(nproc)" "$method"
printf 'load: %s\n' "$(uptime)"
printf '%-8s %27s %27s %27s %8s %8s\n' direction "batch, 1 core (processor)" \
    "batch, all cores" "cct -o, 1 core" "1 core" "all"
for direction in forward inverse; do
    if [ "$direction" = forward ]; then
        batch_args=(--method "$method" -o "$work/out" "$work/wgs84.txt")
        cct_args=(-o "$work/out" "${cct_columns[@]}" $pipeline "$work/wgs84.txt")
    else
        batch_args=(--method "$method" "${batch_axes[@]}" --inverse -o "$work/out" "$work/sjtsk.txt")
        cct_args=(-o "$work/out" -I $inverse_pipeline "$work/sjtsk.txt")
    fi
    read -r one_s one_cpu one_mb < <(best "${pinned[@]}" "$batch" "${batch_args[@]}")
    read -r all_s all_cpu all_mb < <(best "$batch" "${batch_args[@]}")
    read -r cct_s cct_cpu cct_mb < <(best "${pinned[@]}" cct "${cct_args[@]}")
    printf '%-8s %6s s (%5s s) %4s MB %6s s (%5s s) %4s MB %6s s (%5s s) %4s MB %7sx %7sx\n' \
        "$direction" "$one_s" "$one_cpu" "$one_mb" "$all_s" "$all_cpu" "$all_mb" \
        "$cct_s" "$cct_cpu" "$cct_mb" "$(ratio "$cct_s" "$one_s")" "$(ratio "$cct_s" "$all_s")"
done
