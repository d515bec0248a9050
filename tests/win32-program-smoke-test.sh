#!/usr/bin/env bash
# Smoke test of the Windows program under Wine on a virtual X display,
# driven from the keyboard as a user would: type the typical position,
# convert with Return, empty the results by a change and convert again by
# Tab onto Button1, save with Alt+U through the save dialog, check the
# file byte for byte, see a failing conversion's error box with its caption
# and text, close it, end the program with Alt+K and check the exit code.
# Usage: win32-program-smoke-test.sh PROGRAM.EXE WINDOW-TEXTS.EXE
# Wine's prefix is the one in WINEPREFIX (tools/lib/wine.bash); the display
# a virtual one of its own unless PREPOCET_WINE_DISPLAY names one.
set -euo pipefail

program=$(realpath "$1")
window_texts=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source "$here/../tools/lib/virtual-display.bash"
source "$here/../tools/lib/wine.bash"

scratch=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    stop_virtual_display
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    echo "-- program output:" >&2
    cat "$scratch/program.log" >&2 || true
    exit 1
}

# The results file of the typical position in Windows-1250 with CRLF line
# ends: \x27 is an apostrophe, \xb0 the degree sign, \x8a\xed\xf8 "Šíř",
# \xe9 "é", \xfd\x9a "ýš", \xf8 "ř".
printf '%b' \
    'Poloha ve WGS-84  \x8a\xed\xf8ka: N50\xb05\x270\x27\x27  D\xe9lka: E14\xb025\x270\x27\x27  V\xfd\x9aka: 300 [m]\r\n' \
    'Poloha ve S-JTSK  \x8a\xed\xf8ka: N50\xb05\x272.812\x27\x27  D\xe9lka: E14\xb025\x273.928\x27\x27  V\xfd\x9aka: 254.9 [m]\r\n' \
    'Rovinn\xe9 sou\xf8adnice X: 1043423.5 [m], Y: 743197.6 [m]\r\n' >"$scratch/expected.txt"
[ "$(stat -c %s "$scratch/expected.txt")" -eq 206 ] || fail "the expected file is not 206 bytes"

# The save dialog is typed into, on Wine's drive Z: (the whole file
# system); the name must be plain ASCII.
mkdir "$scratch/out"
results="$scratch/out/results.txt"
[[ "$results" =~ ^[[:alnum:]/._-]+$ ]] || fail "the scratch path $results is not plain ASCII"
results_on_windows="Z:${results//\//\\}"

# Wine's desktop process keeps the display it started with; a caller that
# has already started Wine programs on a virtual display passes it on.
if [ -n "${PREPOCET_WINE_DISPLAY:-}" ]; then
    export DISPLAY=$PREPOCET_WINE_DISPLAY
else
    start_virtual_display "$scratch"
fi
# Numbers with ".": the system locale is US English.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

"$kWine64" "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!

# Prints the texts of the window with the caption $1, one control a line.
texts_of() {
    "$kWine64" "$window_texts" "$1" 2>/dev/null | tr -d '\r'
}
# The text of the control on line $2 of the texts of the window $1.
control_text() {
    texts_of "$1" | sed -n "$2p"
}
visible_window() {
    xdotool search --onlyvisible --name "^$1\$" | head -n 1 | grep .
}

# Wine's first window after a change of locale waits for its settings.
poll 60 visible_window "$kMainWindowTitle" || fail "no window titled '$kMainWindowTitle' appeared"
window=$(visible_window "$kMainWindowTitle")
# The pointer off the window, so that no hint pops up. Without a window
# manager a new window does not get the keyboard by itself.
xdotool mousemove 0 0
xdotool windowfocus --sync "$window"

# The controls in the window's order: the nine inputs in tab order, the
# three buttons, then the results Edit8, Edit10, Edit2, Edit11, Edit12.
readonly kEdit8=13 kEdit10=14 kEdit2=15 kEdit11=16 kEdit12=17 kEdit1=1
[ "$(control_text "$kMainWindowTitle" 8)" = N ] || fail "ComboBox1 does not show N"
[ "$(control_text "$kMainWindowTitle" 9)" = E ] || fail "ComboBox2 does not show E"

# The focus starts in Edit1; Tab goes along the seven numeric inputs.
first=1
for text in 50 5 0 14 25 0 300; do
    [ "$first" -eq 1 ] || xdotool key Tab
    first=0
    xdotool type --delay 30 "$text"
done
xdotool key Return
converted() {
    [ "$(control_text "$kMainWindowTitle" "$kEdit11")" = 1043423.5 ]
}
poll 10 converted || fail "Return did not convert: $(texts_of "$kMainWindowTitle" | head -n 17 | tr '\n' '|')"
expected_results=("E14°25'3.928''" 254.9 "N50°5'2.812''" 1043423.5 743197.6)
actual_results=()
for line in "$kEdit8" "$kEdit10" "$kEdit2" "$kEdit11" "$kEdit12"; do
    actual_results+=("$(control_text "$kMainWindowTitle" "$line")")
done
[ "${actual_results[*]}" = "${expected_results[*]}" ] ||
    fail "the results read '${actual_results[*]}', not '${expected_results[*]}'"

# A change of an input empties the results; Tab through the hemisphere boxes
# onto Button1 converts again, as its receiving the focus does.
xdotool key BackSpace
poll 10 sh -c "[ -z \"\$('$kWine64' '$window_texts' '$kMainWindowTitle' 2>/dev/null | tr -d '\r' | sed -n ${kEdit11}p)\" ]" ||
    fail "changing the height did not empty the results"
xdotool type 0
xdotool key Escape Tab Tab Tab
poll 10 converted || fail "Tab onto Button1 did not convert"

# Alt+U opens Wine's save dialog with its own title; the typed name and
# Return save.
xdotool key alt+u
poll 20 visible_window "Save As" || fail "Alt+U opened no save dialog"
dialog=$(visible_window "Save As")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$results_on_windows"
xdotool key Return
poll 20 test -s "$results" || fail "the save dialog wrote no file"
poll 10 sh -c "! xdotool search --onlyvisible --name '^Save As\$' >/dev/null" ||
    fail "the save dialog did not close"
cmp "$results" "$scratch/expected.txt" || fail "the saved file differs from the expected 206 bytes"

# A text that is no number fails the conversion: the error box has the
# application title as caption and the message with its full stop.
xdotool windowfocus --sync "$window"
# From Button1: Button3, then round to Edit1, whose text Tab selects.
xdotool key Tab Tab
xdotool type --delay 30 abc
[ "$(control_text "$kMainWindowTitle" "$kEdit1")" = abc ] || fail "Edit1 does not read abc"
[ "$(control_text "$kMainWindowTitle" "$kEdit11")" = "" ] || fail "typing did not empty the results"
xdotool key Return
poll 20 texts_of Prepocet || fail "the failing conversion showed no error box"
texts_of Prepocet >"$scratch/box.txt"
grep -qxF "'abc' is not a valid floating point value." "$scratch/box.txt" ||
    fail "the error box reads: $(tr '\n' '|' <"$scratch/box.txt")"
box=$(xdotool search --onlyvisible --name '^Prepocet$' | while read -r candidate; do
    eval "$(xdotool getwindowgeometry --shell "$candidate")"
    [ "$WIDTH" -gt 1 ] && echo "$candidate"
done | head -n 1)
[ -n "$box" ] || fail "the error box is not on the screen"
xdotool windowfocus --sync "$box"
xdotool key Return
poll 10 sh -c "! '$kWine64' '$window_texts' Prepocet >/dev/null 2>&1" ||
    fail "Return did not close the error box"

# Alt+K ends the program with 0.
xdotool windowfocus --sync "$window"
xdotool key alt+k
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with $status after Alt+K"
echo "The typical position was converted, saved (206 bytes as expected), a failure shown in its error box, and the program closed with 0."
