#!/usr/bin/env bash
# Smoke test of the real program on a virtual X display, driven from the
# keyboard as a user would: type the typical position, convert with Return,
# save with Alt+U through the save dialog, check the file byte for byte,
# close with Alt+K and check the exit code. Usage: program-smoke-test.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../tools/lib/virtual-display.bash"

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

# The save dialog is typed into; its name must be plain ASCII.
mkdir "$scratch/out"
results="$scratch/out/results.txt"
[[ "$results" =~ ^[[:alnum:]/._-]+$ ]] || fail "the scratch path $results is not plain ASCII"

start_virtual_display "$scratch"
isolate_program_environment "$scratch"
"$program" >"$scratch/program.log" 2>&1 &
program_pid=$!

window_or_end() {
    main_window_of "$program_pid" || ! kill -0 "$program_pid" 2>/dev/null
}
poll 20 window_or_end || fail "no window titled '$kMainWindowTitle' appeared"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before it showed its window"
window=$(main_window_of "$program_pid")
# The pointer off the window, so that no hint pops up as an extra window.
# Without a window manager a new window does not get the focus by itself.
xdotool mousemove 0 0
xdotool windowfocus --sync "$window"

# The focus starts in the latitude degrees; Tab walks the numeric inputs in
# the order latitude, longitude, height. The hemisphere boxes show N and E.
for field in 50 5 0 14 25 0; do
    xdotool type -- "$field"
    xdotool key Tab
done
xdotool type 300
xdotool key Return

# Alt+U opens the save dialog, a second visible window of the program.
xdotool key alt+u
dialog_of() {
    window_titled "$program_pid" "Save As"
}
poll 20 dialog_of || fail "Alt+U opened no save dialog"
dialog=$(dialog_of)
xdotool windowfocus --sync "$dialog"

# The file-name box has the focus. While the path is typed, its completer
# may list matching names in a popup, a third visible window; Return in an
# open popup would pick a name, and Escape with none open would cancel the
# dialog. Wait for the popup to close by itself (the last part of the path
# matches nothing in the empty folder) and dismiss it only if it stays.
xdotool type -- "$results"
visible_windows() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l
}
no_popup() {
    [ "$(visible_windows)" -eq 2 ]
}
if ! poll 3 no_popup; then
    xdotool key Escape
    poll 5 no_popup || fail "the completer popup of the save dialog did not close"
fi
dialog_of >/dev/null || fail "the save dialog closed before the name was confirmed"
xdotool key Return

file_complete() {
    [ -f "$results" ] && [ "$(stat -c %s "$results")" -ge 206 ] && ! dialog_of
}
poll 20 file_complete || fail "no complete results file at $results"
size=$(stat -c %s "$results")
[ "$size" -eq 206 ] || fail "the results file has $size bytes, not 206"
if ! cmp "$scratch/expected.txt" "$results"; then
    od -c "$results" >&2
    fail "the results file differs from the expected bytes"
fi

# With no window manager, the closed dialog leaves no window focused.
xdotool windowfocus --sync "$window"
xdotool key alt+k
program_ended() {
    ! kill -0 "$program_pid" 2>/dev/null
}
poll 20 program_ended || fail "Alt+K did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with exit code $status, not 0"
echo "The typical position was converted, saved (206 bytes as expected) and the program closed with 0."
