#!/usr/bin/env bash
# prepocet-batch ($1) against PROJ's cct over a lattice of points covering
# Slovakia, for --method jtsk03 and --method gku, with GKÚ's two grids from
# the folder $2 on PROJ's data path beside the system's proj.db. The
# pipelines are the ones projinfo lists from ETRS89 (EPSG:4937) to S-JTSK
# (EPSG:5514, through EPSG:8365 and EPSG:8364), to S-JTSK [JTSK03]
# (EPSG:8353, through EPSG:8365) and to Baltic 1957 heights (EPSG:8360,
# through DVRM05): forward the plane coordinates and Bpv heights agree with
# cct's within 1 mm; inverse, the program takes cct's results back to the
# points they came from within 1 mm. (PROJ's own inverse of the Helmert
# step uses the transposed rotation matrix, which misses the exact inverse
# the program computes by some 5 mm.) Exits 77, which CTest counts as
# skipped, where PROJ's tools or proj.db are missing.
set -euo pipefail
batch=$(realpath "$1")
grids=$(realpath "$2")
tolerance_m=0.001

for tool in cct projinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: no $tool (Debian's proj-bin)"
        exit 77
    fi
done
proj_db=""
for folder in $(projinfo --searchpaths 2>/dev/null) /usr/share/proj; do
    if [ -f "$folder/proj.db" ]; then
        proj_db=$folder/proj.db
        break
    fi
done
if [ -z "$proj_db" ]; then
    echo "SKIP: PROJ's proj.db not found"
    exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$proj_db" "$grids/sk_gku_JTSK03_to_JTSK.tif" "$grids/sk_gku_Slovakia_ETRS89h_to_Baltic1957.tif" \
    "$scratch/"
export PROJ_DATA=$scratch PROJ_LIB=$scratch PROJ_NETWORK=OFF
cd "$scratch"

# The first pipeline projinfo lists from ETRS89 to target over Slovakia
# that uses the grid named, on one line.
pipeline() { # target, grid
    projinfo -s EPSG:4937 -t "$1" --spatial-test intersects --bbox 16.8,47.7,22.6,49.6 \
        -o PROJ --single-line 2>/dev/null | grep '^+proj=pipeline' | grep -F "$2" | head -n 1
}
plane_gku=$(pipeline EPSG:5514 sk_gku_JTSK03_to_JTSK.tif)
plane_jtsk03=$(pipeline EPSG:8353 '+proj=helmert +x=-485.014055')
heights=$(pipeline EPSG:8360 sk_gku_Slovakia_ETRS89h_to_Baltic1957.tif)
for found in plane_gku plane_jtsk03 heights; do
    if [ -z "${!found}" ]; then
        echo "projinfo lists no pipeline for $found with GKÚ's grids on its path" >&2
        exit 1
    fi
done

# Latitude, longitude and ellipsoidal height over Slovakia and its borders.
awk 'BEGIN {
    for (lat = 47.75; lat <= 49.6; lat += 0.05)
        for (lon = 16.85; lon <= 22.55; lon += 0.1)
            printf "%.7f %.7f %.3f\n", lat, lon, 100 + (lat * 977 + lon * 131) % 2500
}' >etrs89.txt
points=$(wc -l <etrs89.txt)

failures=0
check() { # method, plane pipeline
    local method=$1 plane=$2
    # cct: easting, northing (EPSG:5514's -Y, -X) and Bpv height.
    cct -d 6 $plane etrs89.txt | awk '{ print $1, $2 }' >cct-plane.txt
    cct -d 6 $heights etrs89.txt | awk '{ print $3 }' >cct-height.txt
    paste -d ' ' cct-plane.txt cct-height.txt >cct-forward.txt
    if grep -q inf cct-forward.txt; then
        echo "$method: cct leaves points of the lattice unconverted" >&2
        failures=$((failures + 1))
        return
    fi

    "$batch" --method "$method" --axes epsg5514 etrs89.txt >forward.txt 2>/dev/null || true
    awk 'NR > 1' forward.txt | paste -d ' ' - cct-forward.txt | awk -v tol="$tolerance_m" -v m="$method" '
        NF != 9 { print m " forward: line " NR " did not convert: " $0; bad++; next }
        {
            for (i = 0; i < 3; i++) {
                d = $(4 + i) - $(7 + i); if (d < 0) d = -d
                if (d > worst[i]) worst[i] = d
                if (d > tol) { print m " forward: " $1, $2 " differs by " d " m in column " 4 + i; bad++ }
            }
        }
        END {
            printf "%s forward: %d points, largest differences %.4f m easting, %.4f m northing, %.4f m height\n", m, NR, worst[0], worst[1], worst[2]
            exit bad > 0
        }' >&2 || failures=$((failures + 1))

    # Back from cct's results to the points they came from.
    "$batch" --method "$method" --axes epsg5514 --inverse cct-forward.txt >inverse.txt 2>/dev/null || true
    awk 'NR > 1' inverse.txt | paste -d ' ' - etrs89.txt | awk -v tol="$tolerance_m" -v m="$method" '
        BEGIN { metres_per_degree = 6378137 * 3.14159265358979 / 180 }
        NF != 9 { print m " inverse: line " NR " did not convert: " $0; bad++; next }
        {
            dlat = ($4 - $7) * metres_per_degree
            dlon = ($5 - $8) * metres_per_degree * cos($7 * 3.14159265358979 / 180)
            dh = $6 - $9
            split(dlat " " dlon " " dh, d, " ")
            for (i = 1; i <= 3; i++) {
                a = d[i]; if (a < 0) a = -a
                if (a > worst[i]) worst[i] = a
                if (a > tol) { print m " inverse: " $1, $2 " misses " $7, $8 " by " a " m in quantity " i; bad++ }
            }
        }
        END {
            printf "%s inverse: %d points, largest differences %.4f m north, %.4f m east, %.4f m height\n", m, NR, worst[1], worst[2], worst[3]
            exit bad > 0
        }' >&2 || failures=$((failures + 1))
}

check gku "$plane_gku"
check jtsk03 "$plane_jtsk03"
echo "$points points each way" >&2
[ "$failures" -eq 0 ]
