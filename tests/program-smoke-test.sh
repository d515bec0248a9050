#!/usr/bin/env bash
# Smoke test of the real program on a virtual X display, driven from the
# keyboard as a user would: type the typical position, convert with Return,
# save with Alt+U through the save dialog, check the file byte for byte, see
# a failing conversion's error box on the screen, close with Alt+K and check
# the exit code. Before that, a display that does not answer.
# Usage: program-smoke-test.sh PROGRAM SCREEN_PIXELS
set -euo pipefail

program=$(realpath "$1")
screen_pixels=$(realpath "$2")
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

# A display that does not answer ends the start with 1 and says so, where
# Qt alone would abort.
silent_display=
for number in $(seq 90 199); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        silent_display=":$number"
        break
    fi
done
[ -n "$silent_display" ] || fail "no unused display number to try"
status=0
message=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$silent_display" "$program" 2>&1) ||
    status=$?
[ "$status" -eq 1 ] || fail "with a display that does not answer the program ended with $status, not 1"
[[ "$message" == *"does not answer"* ]] ||
    fail "with a display that does not answer the program did not say so: $message"

start_virtual_display "$scratch"
isolate_program_environment "$scratch"
# The program takes no command line: were these Qt options read, the window
# would open on no screen (offscreen) or mirrored.
"$program" -platform offscreen -reverse >"$scratch/program.log" 2>&1 &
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

# A height too large fails the conversion. Its error box lies wholly inside
# the window on this 1024 x 768 screen, and the screen shows it: the light
# face of the box with its dark text, not a black rectangle.
xdotool key ctrl+a
xdotool type 1.5E308
xdotool key alt+p
error_box_of() {
    window_titled "$program_pid" "Prepocet"
}
poll 20 error_box_of || fail "the failing conversion showed no error box"
box=$(error_box_of)
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/WINDOW_/')"
eval "$(xdotool getwindowgeometry --shell "$box")" # sets X, Y, WIDTH, HEIGHT
((X >= WINDOW_X && Y >= WINDOW_Y && X + WIDTH <= WINDOW_X + WINDOW_WIDTH &&
    Y + HEIGHT <= WINDOW_Y + WINDOW_HEIGHT)) ||
    fail "the error box at ${X},${Y} (${WIDTH}x${HEIGHT}) does not lie inside the window"
box_drawn() {
    local light dark
    read -r light dark < <("$screen_pixels" "$X" "$Y" "$WIDTH" "$HEIGHT" | ppmtopgm | pgmhist |
        awk 'NR > 2 { if ($1 >= 192) light += $2; if ($1 < 96) dark += $2 }
             END { print light + 0, dark + 0 }')
    # Mostly the light face, and enough dark pixels for a line of text.
    ((light * 2 > WIDTH * HEIGHT && dark >= 100))
}
poll 10 box_drawn || fail "the error box is not drawn on the screen (no light face with dark text)"
xdotool windowfocus --sync "$box"
xdotool key Return
no_error_box() {
    ! error_box_of
}
poll 10 no_error_box || fail "Return did not close the error box"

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
echo "The typical position was converted, saved (206 bytes as expected), a failure shown in a drawn error box, and the program closed with 0."
