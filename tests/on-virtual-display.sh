#!/usr/bin/env bash
# Runs a Qt program (a test suite) on a virtual X display of its own, with
# Qt's X11 platform: the real window system rather than the offscreen one.
# Usage: on-virtual-display.sh PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../tools/lib/virtual-display.bash"

scratch=$(mktemp -d)
cleanup() {
    stop_virtual_display
    rm -rf "$scratch"
}
trap cleanup EXIT
start_virtual_display "$scratch"
QT_QPA_PLATFORM=xcb "$@"
