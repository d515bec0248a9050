#!/usr/bin/env bash
# The Linux and the Windows prepocet-batch ($1 and $2, the second run by
# Wine's loader $3) write the same bytes for the same input, in both
# directions, to standard output and through --output.
set -euo pipefail
linux=$1
windows=$2
wine64=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Every delimiter, both hemispheres, decimal commas, a byte-order mark, CR LF
# line ends, lines that fail and a blank line.
printf 'lat;lon;h\n50°5'"'"'0"N;14°25'"'"'0"E;300\n49,5;17,25;250,5\nabc;14;0\n' >forward-semicolon.csv
printf '\xEF\xBB\xBF50.1\t14.4\t200\r\n48.9\t16.9\t180\r\n\r\n51 2 3.5 S\t12 0 0 W\t0\r\n' >forward-tab.txt
printf '50.0833333333333 14.4166666666667 300\n49.0 18.9 -40.25\n90 0 0\n' >forward-blank.txt
printf 'x,y,h\n1043423.475,743197.584,254.916\n1200000,500000,300\n5,5,5\n' >inverse-comma.csv

# How lines are read: columns named by the header or by the line's shape
# only, quoted columns, first lines that are failing data, and lines that
# admit no single reading.
grammar_cases=(
    '50 5 0 N 14 25 0 300\n'
    '50 20 30 14 25 40\n49 12 16 30\n'
    'lat;lon;cislo\n50.08;14.42;1001\n'
    'lat lon date h\n50.1 14.2 2024-05-01 300\n'
    '\xC4\x8C\xC3\x8DSLO;\xC5\xA0\xC3\x8D\xC5\x98KA;D\xC3\x89LKA;V\xC3\x9D\xC5\xA0KA\n1001;50.1;14.2;300\n'
    '50:05:00;14:25:00\n50.1;14.2\n'
    '50\xC2\xB05\xC2\xB40\xC2\xB4\xC2\xB4N;14\xC2\xB025\xC2\xB40\xC2\xB4\xC2\xB4E;300\n'
    '49,15,14,25\n"49,9","15,2"\n'
    'name,lat,lon\n"Praha, Hrad",50.09,14.40\n'
    'lat;lon;h\n50.1;14.2;300\n50.1;14.2\n50.1;14.2;\n'
    'x;y;z\n50.1;14.2;300\n'
    '\xFF\xFE5\x000\x00\n\x00'
    'lat;lon;ele\n50.08;14.41;300\n'
    'lat;lon;H\n50.08;14.41;300\n'
    '50.08\t14.41\t\t1001\n50.08\t14.41\n'
)
for i in "${!grammar_cases[@]}"; do
    printf "${grammar_cases[$i]}" >"grammar-$i.txt"
done

# The national method over the grids built into both programs: a lattice
# over the Czech lands and beyond the grids' edges, forward with heights
# and back from plane coordinates with Bpv heights (named H).
awk 'BEGIN {
    print "lat;lon;h"
    for (lat = 48.3; lat < 51.4; lat += 0.17)
        for (lon = 11.9; lon < 19.4; lon += 0.29)
            printf "%.7f;%.7f;%.2f\n", lat, lon, 150 + (lat * 1000 + lon * 10) % 1300
}' >national-forward.csv
awk 'BEGIN {
    print "x;y;H"
    for (x = 900000; x < 1290000; x += 21300)
        for (y = 400000; y < 940000; y += 27700)
            printf "%.3f;%.3f;%.3f\n", x, y, 200 + (x + y) % 1100 / 1.3
}' >national-inverse.csv

# GKÚ's methods the same way over Slovakia and beyond its grids.
awk 'BEGIN {
    print "lat;lon;h"
    for (lat = 47.3; lat < 50.2; lat += 0.13)
        for (lon = 16.2; lon < 23.1; lon += 0.23)
            printf "%.7f;%.7f;%.2f\n", lat, lon, 100 + (lat * 1000 + lon * 10) % 2400
}' >slovak-forward.csv
awk 'BEGIN {
    print "x;y;H"
    for (x = 1130000; x < 1380000; x += 11300)
        for (y = 180000; y < 640000; y += 19700)
            printf "%.3f;%.3f;%.3f\n", x, y, 100 + (x + y) % 2100 / 1.3
}' >slovak-inverse.csv
awk -F';' 'NR == 1 { print "easting;northing;H"; next } { print -$2 ";" -$1 ";" $3 }' \
    slovak-inverse.csv >slovak-inverse-epsg5514.csv

failures=0
# The language both programs speak: English, or with "czech" set, Czech, as
# LANGUAGE chooses it under a locale that is not C (which both take from
# LC_MESSAGES; C.UTF-8 needs no generated locale and leaves Wine's as it is).
language=()
compare() { # name, standard input, arguments...
    local name=$1 input=$2
    shift 2
    set +e
    env "${language[@]}" "$linux" "$@" <"$input" >"linux-$name.out" 2>/dev/null
    local linux_status=$?
    env "${language[@]}" "$wine64" "$windows" "$@" <"$input" >"windows-$name.out" 2>/dev/null
    local windows_status=$?
    set -e
    if [ "$linux_status" -ne "$windows_status" ]; then
        echo "$name: exit status $linux_status on Linux, $windows_status on Windows" >&2
        failures=$((failures + 1))
    fi
    if ! cmp "linux-$name.out" "windows-$name.out"; then
        echo "$name: standard output differs" >&2
        diff <(od -c "linux-$name.out") <(od -c "windows-$name.out") | head -20 >&2 || true
        failures=$((failures + 1))
    fi
}

for input in forward-semicolon.csv forward-tab.txt forward-blank.txt; do
    compare "$input" /dev/null "$input"
done
compare inverse /dev/null --inverse inverse-comma.csv
for i in "${!grammar_cases[@]}"; do
    compare "grammar-$i" /dev/null "grammar-$i.txt"
done
compare standard-input forward-tab.txt -
compare national-forward /dev/null --method cuzk national-forward.csv
compare national-forward-epsg5514 /dev/null --method cuzk --axes epsg5514 national-forward.csv
compare national-inverse /dev/null --method cuzk --inverse national-inverse.csv
for method in jtsk03 gku; do
    compare "$method-forward" /dev/null --method "$method" slovak-forward.csv
    compare "$method-forward-czech" /dev/null --method "$method" --axes czech --dms slovak-forward.csv
    compare "$method-inverse" /dev/null --method "$method" --inverse slovak-inverse.csv
    compare "$method-inverse-epsg5514" /dev/null --method "$method" --inverse --axes epsg5514 \
        --decimal comma slovak-inverse-epsg5514.csv
done
# Equal output says little unless points converted and others failed.
for name in national-forward national-inverse jtsk03-forward jtsk03-inverse gku-forward \
    gku-inverse; do
    converted=$(grep -c ';$' "linux-$name.out" || true)
    outside=$(grep -c ';;;;' "linux-$name.out" || true)
    if [ "$converted" -lt 100 ] || [ "$outside" -lt 5 ]; then
        echo "$name: $converted points converted and $outside outside the grids" >&2
        failures=$((failures + 1))
    fi
done

# The same in Czech: the error column's reasons in Czech, in the same bytes.
language=(-u LC_ALL LANGUAGE=cs LC_MESSAGES=C.UTF-8)
compare czech-forward forward-semicolon.csv -
compare czech-inverse /dev/null --inverse inverse-comma.csv
for i in "${!grammar_cases[@]}"; do
    compare "czech-grammar-$i" /dev/null "grammar-$i.txt"
done
if ! grep -q 'není úhel' linux-czech-forward.out; then
    echo "czech-forward: the reason is not in Czech" >&2
    failures=$((failures + 1))
fi
language=()

# Through --output: the file each writes.
# Some lines fail on purpose: the status is 1 for both, compared above.
"$linux" --inverse inverse-comma.csv --output linux-file.csv 2>/dev/null || true
"$wine64" "$windows" --inverse inverse-comma.csv --output windows-file.csv 2>/dev/null || true
cmp linux-file.csv windows-file.csv || failures=$((failures + 1))
[ -s linux-file.csv ] || failures=$((failures + 1))

if [ "$failures" -ne 0 ]; then
    echo "$failures differences" >&2
    exit 1
fi
echo "Same bytes from both programs for $(ls linux-*.out | wc -l) runs and one output file"
