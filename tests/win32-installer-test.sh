#!/usr/bin/env bash
# The Windows installer under Wine: it speaks Czech; a silent install puts
# both programs, the credit of the grids built into prepocet-batch, the
# licence, the README and prepocet-batch's manual, the Start-menu entries for the window and for a
# command prompt in the shared Documents where prepocet-batch runs, and the
# entry in "Programs and Features" with its values in place, its help the
# README; the installed window passes the smoke test and the installed batch
# converter runs, also from the prompt's command; a silent uninstall while
# the window runs takes the entry, the shortcuts and all it can away at
# once, and the window's file and folder at the next restart.
# Usage: win32-installer-test.sh INSTALLER.EXE WINDOW-TEXTS.EXE SHORTCUT-INFO.EXE VERSION
# Wine's prefix is the one in WINEPREFIX (tools/lib/wine.bash).
# tools/test-windows runs it.
set -euo pipefail

installer=$(realpath "$1")
window_texts=$(realpath "$2")
shortcut_info=$(realpath "$3")
version=$4
here=$(dirname "$(realpath "$0")")
source "$here/../tools/lib/virtual-display.bash"
source "$here/../tools/lib/wine.bash"

prefix=${WINEPREFIX:-$HOME/.wine}
folder="$prefix/drive_c/Program Files/Prepocet"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Prepocet"
name='Přepočet WGS-84 → S-JTSK'
entry="$menu/$name.lnk"
prompt="$menu/Příkazový řádek prepocet-batch.lnk"
windows_folder='C:\Program Files\Prepocet'
shared_documents='C:\users\Public\Documents'
session_manager='HKLM\System\CurrentControlSet\Control\Session Manager'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Prepocet'

scratch=$(mktemp -d)
checked=false
installer_pid=
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$installer_pid" ]; then
        kill "$installer_pid" 2>/dev/null || true
        wait "$installer_pid" 2>/dev/null || true
    fi
    # A failed run takes its installation away, so the next run starts clean.
    if ! $checked && [ -f "$folder/uninstall.exe" ]; then
        "$kWine64" "$folder/uninstall.exe" /S >/dev/null 2>&1 || true
        poll 60 sh -c "[ ! -e '$folder' ]" || true
    fi
    # What is left to a restart is removed by one.
    if ! $checked && [ -e "$folder" ]; then
        "$kWine64" wineboot -r >/dev/null 2>&1 || true
        rm -rf "$folder"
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

# Started without /S, the installer opens its welcome page in Czech; Escape
# and the confirmation's default button end it without installing.
"$kWine64" "$installer" >"$scratch/installer.log" 2>&1 &
installer_pid=$!
installer_texts() {
    "$kWine64" "$window_texts" "Instalace programu $name" >"$scratch/installer-texts.txt" 2>/dev/null
}
poll 30 installer_texts || fail "the installer showed no window titled 'Instalace programu $name'"
for text in '&Další >' 'Storno' "$name $version"; do
    tr -d '\r' <"$scratch/installer-texts.txt" | grep -qxF "$text" ||
        fail "the installer's window has no '$text': $(tr '\r\n' '  ' <"$scratch/installer-texts.txt")"
done
installer_window=$(xdotool search --onlyvisible --name "^Instalace programu $name\$" | head -n 1)
xdotool windowfocus --sync "$installer_window" key Escape
confirmation() {
    xdotool search --onlyvisible --name "^Instalace programu $name" | grep -vx "$installer_window"
}
poll 20 confirmation || fail "Escape in the installer asked nothing"
xdotool windowfocus --sync "$(confirmation | head -n 1)" key Return
ended() {
    ! kill -0 "$installer_pid" 2>/dev/null
}
poll 20 ended || fail "the installer did not end when told to"
installer_pid=
[ ! -e "$folder" ] || fail "the installer ended without installing, but $folder is there"

"$kWine64" "$installer" /S >/dev/null 2>&1 || fail "the silent install ended with $?"
for file in Prepocet.exe prepocet-batch.exe cuzk-grids.md LICENSE.txt README.txt prepocet-batch.txt \
    uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the install put no $file in $folder"
done
registered || fail "the install made no uninstall entry"
# The licence, which Notepad reads as UTF-8 by its byte-order mark.
[ "$(head -c 3 "$folder/LICENSE.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "the installed LICENSE.txt has no UTF-8 byte-order mark"
tail -c +4 "$folder/LICENSE.txt" | tr -d '\r' | cmp -s - "$here/../LICENSE" ||
    fail "the installed LICENSE.txt is not the project's LICENSE"
# The README and prepocet-batch's manual, the same way.
for text in README.txt:README.md prepocet-batch.txt:docs/prepocet-batch.md; do
    tail -c +4 "$folder/${text%%:*}" | tr -d '\r' | cmp -s - "$here/../${text#*:}" ||
        fail "the installed ${text%%:*} is not the project's ${text#*:}"
done

# The entry in "Programs and Features", exported as Windows writes .reg
# files: UTF-16, backslashes doubled.
"$kWine64" reg export "$uninstall_key" "$(winepath -w "$scratch/entry.utf16" 2>/dev/null)" /y \
    >/dev/null 2>&1 || fail "the uninstall entry could not be exported"
iconv -f UTF-16 -t UTF-8 "$scratch/entry.utf16" | tr -d '\r' >"$scratch/entry.reg"
value() {
    sed -n "s/^\"$1\"=//p" "$scratch/entry.reg"
}
quoted() {
    local text=${1//\\/\\\\}
    echo "\"${text//\"/\\\"}\""
}
expect() {
    [ "$(value "$1")" = "$2" ] || fail "the uninstall entry's $1 is $(value "$1"), not $2"
}
expect DisplayName "$(quoted "$name")"
expect DisplayVersion "$(quoted "$version")"
expect Publisher "$(quoted "Prepocet maintainers")"
expect DisplayIcon "$(quoted "$windows_folder\Prepocet.exe,0")"
expect InstallLocation "$(quoted "$windows_folder")"
expect HelpLink "$(quoted "$windows_folder\README.txt")"
expect URLInfoAbout "$(quoted "$windows_folder\README.txt")"
expect UninstallString "$(quoted "\"$windows_folder\uninstall.exe\"")"
expect QuietUninstallString "$(quoted "\"$windows_folder\uninstall.exe\" /S")"
expect NoModify dword:00000001
expect NoRepair dword:00000001
# The size in KiB of what the folder holds, to within rounding.
size=$(value EstimatedSize)
[[ "$size" =~ ^dword:[0-9a-f]{8}$ ]] || fail "the uninstall entry's EstimatedSize is $size"
size_kib=$((16#${size#dword:}))
folder_kib=$(find "$folder" -type f -printf '%s\n' | awk '{ total += $1 } END { print int(total / 1024) }')
[ $((size_kib - folder_kib)) -ge -1 ] && [ $((size_kib - folder_kib)) -le 1 ] ||
    fail "the uninstall entry's EstimatedSize is $size_kib KiB, the folder holds $folder_kib KiB"

# The Start-menu entries as the system reads them: the window, and a
# command prompt in the program's folder whose command finds prepocet-batch
# there and, through the PATH it sets, anywhere else too. Wine's output
# goes to files: its helper processes may hold a pipe open.
shortcut() {
    [ -f "$2" ] || fail "the install made no Start-menu entry $2"
    "$kWine64" "$shortcut_info" "$(winepath -w "$2" 2>/dev/null)" >"$scratch/$1.crlf" 2>/dev/null ||
        fail "$2 does not read as a shortcut"
    tr -d '\r' <"$scratch/$1.crlf" >"$scratch/$1.txt"
}
shortcut entry "$entry"
shortcut prompt "$prompt"
expect_in() {
    grep -qxF "$2" "$scratch/$1.txt" || fail "the $1 shortcut has no $2: $(tr '\n' ' ' <"$scratch/$1.txt")"
}
expect_in entry "target=$windows_folder\Prepocet.exe"
expect_in entry "icon=$windows_folder\Prepocet.exe,0"
expect_in prompt "folder=$shared_documents"
grep -qix 'target=c:\\windows\\system32\\cmd.exe' "$scratch/prompt.txt" ||
    fail "the prompt shortcut does not start cmd.exe: $(tr '\n' ' ' <"$scratch/prompt.txt")"
command=$(sed -n 's|^arguments=/k "\(.*\)"$|\1|p' "$scratch/prompt.txt")
[ -n "$command" ] || fail "the prompt shortcut runs no command with /k: $(cat "$scratch/prompt.txt")"
for start in "$folder" "$prefix/drive_c"; do
    (cd "$start" && "$kWine64" cmd /c "$command" >"$scratch/prompt-answer.txt" 2>&1) ||
        fail "the prompt's command failed in $start: $(cat "$scratch/prompt-answer.txt")"
    # The version on the first line; the grids follow.
    answer=$(tr -d '\r' <"$scratch/prompt-answer.txt")
    [ "${answer%%$'\n'*}" = "prepocet-batch $version" ] ||
        fail "the prompt's command said '$answer' in $start"
done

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

# Uninstalled while the window runs, whose file Windows keeps: the
# uninstaller runs a copy of itself and returns at once; its last step takes
# the entry away. All but the running file goes now, that file and its
# folder at the next restart (Wine keeps the list where Windows does); the
# entry goes with the rest, since it names the uninstaller removed.
"$kWine64" "$folder/Prepocet.exe" >"$scratch/program.log" 2>&1 &
program_pid=$!
poll 60 "$kWine64" "$window_texts" "$kMainWindowTitle" || fail "the installed window did not open"
"$kWine64" "$folder/uninstall.exe" /S >/dev/null 2>&1 || fail "the silent uninstall ended with $?"
poll 60 sh -c "! '$kWine64' reg query '$uninstall_key' && [ ! -e '$menu' ]" ||
    fail "the uninstall left its entry or $(ls -A "$menu" 2>&1 | tr '\n' ' ')"
left=$(ls -A "$folder" 2>/dev/null | tr '\n' ' ')
[ "$left" = "Prepocet.exe " ] || [ -z "$left" ] || fail "the uninstall left: $left"
"$kWine64" reg query "$session_manager" /v PendingFileRenameOperations >"$scratch/pending.txt" 2>&1 ||
    true
for pending in "$windows_folder\Prepocet.exe" "$windows_folder\\"; do
    [ -z "$left" ] || grep -qF "\\??\\$pending\\0" "$scratch/pending.txt" ||
        fail "the uninstall left $pending, not even to the next restart: $(cat "$scratch/pending.txt")"
done
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
"$kWine64" wineboot -r >/dev/null 2>&1 || fail "Wine did not restart"
[ ! -e "$folder" ] || fail "after a restart the uninstall left: $(ls -A "$folder" | tr '\n' ' ')"
checked=true
echo "Installed, ran and uninstalled without a trace; the running window's file went at a restart."
