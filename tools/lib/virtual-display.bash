# Shared by the scripts that run the real program on a virtual X display:
# the smoke test, the screenshot and the start-up benchmark. Source it from
# a bash script that runs with `set -euo pipefail`.

# The window's title as the program sets it, five blanks first.
readonly kMainWindowTitle='     Přepočet z WGS-84 do S-JTSK'

# Runs a command every 50 ms until it succeeds, for at most $1 seconds;
# fails when the time runs out. Polling with a deadline rather than one long
# sleep keeps a fast machine fast and a slow, loaded one correct.
poll() {
    local timeout_s=$1
    shift
    local deadline_us=$((${EPOCHREALTIME/./} + timeout_s * 1000000))
    until "$@" >/dev/null 2>&1; do
        if [ "${EPOCHREALTIME/./}" -ge "$deadline_us" ]; then
            return 1
        fi
        sleep 0.05
    done
}

# Starts Xvfb on a display number it picks itself (-displayfd), at 96 dpi,
# and exports DISPLAY for it. Sets VIRTUAL_DISPLAY_PID. $1 is a scratch
# folder for its log. -noreset keeps the server, and its keymap, alive when
# the last client disconnects between two runs.
start_virtual_display() {
    local scratch=$1
    Xvfb -displayfd 3 -noreset -nolisten tcp -dpi 96 -screen 0 1024x768x24 \
        3>"$scratch/display-number" 2>"$scratch/xvfb.log" &
    VIRTUAL_DISPLAY_PID=$!
    if ! poll 20 test -s "$scratch/display-number"; then
        echo "Xvfb did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(<"$scratch/display-number")"
    export DISPLAY
}

stop_virtual_display() {
    if [ -n "${VIRTUAL_DISPLAY_PID:-}" ]; then
        kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
        wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
        VIRTUAL_DISPLAY_PID=
    fi
}

# The environment the program gets: the X display only (no Wayland, no
# platform override, so Qt takes xcb), the "C" locale so numbers use ".",
# and a home and run-time folder of its own under $1, so that the save
# dialog's remembered history stays out of the user's settings.
isolate_program_environment() {
    local scratch=$1
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP \
        DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
    export LC_ALL=C
    mkdir -p "$scratch/home" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
        XDG_RUNTIME_DIR="$scratch/runtime"
}

# Prints the id of the program's visible window with the given title; fails
# when there is none yet. $1 is the program's process id, $2 the title.
window_titled() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$window")" = "$2" ]; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# The program's visible main window. $1 is the program's process id.
main_window_of() {
    window_titled "$1" "$kMainWindowTitle"
}
