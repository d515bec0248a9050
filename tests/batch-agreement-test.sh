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

failures=0
compare() { # name, standard input, arguments...
    local name=$1 input=$2
    shift 2
    set +e
    "$linux" "$@" <"$input" >"linux-$name.out" 2>/dev/null
    local linux_status=$?
    "$wine64" "$windows" "$@" <"$input" >"windows-$name.out" 2>/dev/null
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
compare standard-input forward-tab.txt -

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
