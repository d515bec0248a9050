#!/usr/bin/env bash
# Runs the keyboard rows of the window behaviour table's Windows suite ($1)
# once more on a virtual desktop of Wine, which handles the window frame and
# the keyboard as Windows does (Alt pressed and released alone enters the
# window's menu). The desktop has a name of its own, so the suite's other
# programs stay on the desktop they started with. Wine's explorer starts
# the desktop and the program in it, and does not pass the program's exit
# code on: the suite's summary is read instead.
set -euo pipefail
program=$1
source "$(dirname "$0")/../tools/lib/wine.bash"

readonly kDesktop=Behaviour,1024x768
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$kWine64" explorer /desktop="$kDesktop" "$(winepath -w "$program" 2>/dev/null)" \
    --gtest_filter='Table/*Alt*:Table/*Letter*' >"$log" 2>&1 || true
cat "$log"
grep -q '^\[  PASSED  \]' "$log" && ! grep -q '^\[  FAILED  \]' "$log"
