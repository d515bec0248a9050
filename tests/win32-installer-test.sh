#!/usr/bin/env bash
# The Windows installer under Wine: a silent install puts both programs, the
# Start-menu entry and the uninstall entry in place; the installed window
# passes the smoke test and the installed batch converter runs; a silent
# uninstall takes all of it away again.
# Usage: win32-installer-test.sh INSTALLER.EXE WINDOW-TEXTS.EXE VERSION
# Wine's prefix is the one in WINEPREFIX (tools/lib/wine.bash).
# tools/test-windows runs it.
set -euo pipefail

installer=$(realpath "$1")
window_texts=$(realpath "$2")
version=$3
here=$(dirname "$(realpath "$0")")
source "$here/../tools/lib/virtual-display.bash"
source "$here/../tools/lib/wine.bash"

prefix=${WINEPREFIX:-$HOME/.wine}
folder="$prefix/drive_c/Program Files/Prepocet"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Prepocet"
entry="$menu/Přepočet WGS-84 → S-JTSK.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Prepocet'

scratch=$(mktemp -d)
checked=false
cleanup() {
    # A failed run takes its installation away, so the next run starts clean.
    if ! $checked && [ -f "$folder/uninstall.exe" ]; then
        "$kWine64" "$folder/uninstall.exe" /S >/dev/null 2>&1 || true
        poll 60 sh -c "[ ! -e '$folder' ]" || true
    fi
    stop_virtual_display
    rm -rf "$scratch"
}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

registered() {
    "$kWine64" reg query "$uninstall_key" >/dev/null 2>&1
}

# A leftover of an interrupted run would make the checks below lie.
[ ! -e "$folder" ] || fail "the program is installed already in $folder"
trap cleanup EXIT

# Wine's desktop process, which the installer may start, keeps the display
# it started with: the caller's (PREPOCET_WINE_DISPLAY) or a virtual one of
# this test's own, shared with the smoke test below.
if [ -n "${PREPOCET_WINE_DISPLAY:-}" ]; then
    export DISPLAY=$PREPOCET_WINE_DISPLAY
else
    start_virtual_display "$scratch"
fi
"$kWine64" "$installer" /S >/dev/null 2>&1 || fail "the silent install ended with $?"
for file in Prepocet.exe prepocet-batch.exe uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the install put no $file in $folder"
done
[ -f "$entry" ] || fail "the install made no Start-menu entry $entry"
registered || fail "the install made no uninstall entry"

PREPOCET_WINE_DISPLAY=$DISPLAY bash "$here/win32-program-smoke-test.sh" "$folder/Prepocet.exe" "$window_texts" ||
    fail "the installed program failed its smoke test"
# The version on its first line; the Czech texts are in the program itself.
batch_version=$("$kWine64" "$folder/prepocet-batch.exe" --version 2>/dev/null | tr -d '\r')
[ "${batch_version%%$'\n'*}" = "prepocet-batch $version" ] ||
    fail "the installed prepocet-batch says '$batch_version'"
czech_version=$(env -u LC_ALL LANGUAGE=cs LC_MESSAGES=C.UTF-8 \
    "$kWine64" "$folder/prepocet-batch.exe" --version 2>/dev/null | tr -d '\r')
[[ "$czech_version" == *"Mřížky ČÚZK pro --method cuzk:"* ]] ||
    fail "the installed prepocet-batch does not speak Czech: '$czech_version'"

# The uninstaller runs a copy of itself and returns at once: wait for its
# work.
"$kWine64" "$folder/uninstall.exe" /S >/dev/null 2>&1 || fail "the silent uninstall ended with $?"
poll 60 sh -c "[ ! -e '$folder' ] && [ ! -e '$menu' ]" ||
    fail "the uninstall left: $(ls -A "$folder" "$menu" 2>&1 | tr '\n' ' ')"
! registered || fail "the uninstall left its uninstall entry"
checked=true
echo "Installed, ran and uninstalled without a trace."
