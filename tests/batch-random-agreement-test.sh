#!/usr/bin/env bash
# The Linux and the Windows prepocet-batch ($1 and $2, the second run by
# Wine's loader $3) write the same bytes for many random points over the
# Czech lands and around them, forward and back from the forward results,
# by both methods. One differing bit of an elementary function shows here
# as a digit that differs now and then, once in a million points or less,
# so the file is large: $4 points (a million unless given), drawn from a
# fixed seed, $5 (17 unless given).
set -euo pipefail
linux=$1
windows=$2
wine64=$3
points=${4:-1000000}
seed=${5:-17}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Latitude 48.5 to 51.1 degrees, longitude 12 to 19 (eight decimals),
# height 0 to 1500 m, from a linear congruential generator (the ANSI C
# one) in integers below 2^53, so every awk draws the same points.
awk -v seed="$seed" -v points="$points" '
function next_unit() {
    state = (state * 1103515245 + 12345) % 2147483648
    return state / 2147483648
}
BEGIN {
    state = seed
    for (i = 0; i < points; i++) {
        lat = 48.5 + 2.6 * next_unit()
        lon = 12 + 7 * next_unit()
        printf "%.8f;%.8f;%.3f\n", lat, lon, 1500 * next_unit()
    }
}' >points.csv

failures=0
convert_both() { # name, input, arguments...
    local name=$1 input=$2
    shift 2
    # Lines outside the national grids fail on purpose: status 1 for both.
    "$linux" "$@" --output "linux-$name.csv" "$input" 2>/dev/null || [ $? -eq 1 ]
    "$wine64" "$windows" "$@" --output "windows-$name.csv" "$input" 2>/dev/null || [ $? -eq 1 ]
    if ! cmp "linux-$name.csv" "windows-$name.csv"; then
        diff "linux-$name.csv" "windows-$name.csv" | head -6 >&2 || true
        failures=$((failures + 1))
    fi
}

# Forward, then back from the forward results: the plane coordinates and
# the height, columns 7, 8 and 6 (the national method: 4, 5 and 6).
convert_both forward points.csv
convert_both inverse linux-forward.csv --inverse --columns 7,8,6
convert_both national-forward points.csv --method cuzk
convert_both national-inverse linux-national-forward.csv --method cuzk --inverse --columns 4,5,6

# Equal files say little unless they hold the points converted.
lines=$(($(wc -l <points.csv) + 1))
for name in forward inverse national-forward national-inverse; do
    if [ "$(wc -l <"linux-$name.csv")" -ne "$lines" ]; then
        echo "$name: $(wc -l <"linux-$name.csv") lines for $lines" >&2
        failures=$((failures + 1))
    fi
done
converted=$(grep -c ';$' linux-national-inverse.csv || true)
if [ "$converted" -lt $((points / 2)) ]; then
    echo "national-inverse: only $converted of $points points converted" >&2
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures of 4 conversions differ" >&2
    exit 1
fi
echo "Same bytes from both programs for $points random points, forward and inverse, both methods"
