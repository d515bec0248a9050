#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a Linux desktop
# needs to list and start the program: the program in bin/, a valid desktop
# entry whose Exec and Icon name what was installed, the icon, pixel for
# pixel the program's own, and valid AppStream metadata; and the batch
# converter with its grids and the Czech texts it finds beside its own
# folder, the manual pages and the documents.
# Usage: install-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/bin/Prepocet
entry=$prefix/share/applications/prepocet.desktop
icon=$prefix/share/icons/hicolor/32x32/apps/prepocet.png
[ -x "$program" ] || fail "no program at bin/Prepocet"
[ -f "$entry" ] || fail "no desktop entry at share/applications/prepocet.desktop"
[ -f "$icon" ] || fail "no icon at share/icons/hicolor/32x32/apps/prepocet.png"

desktop-file-validate "$entry" || fail "the desktop entry is not valid"
key() {
    sed -n "s/^$1=//p" "$entry"
}
[ "$(key Exec)" = "$(basename "$program")" ] || fail "Exec=$(key Exec) is not the installed program"
[ "$(key Icon)" = "$(basename "$icon" .png)" ] || fail "Icon=$(key Icon) is not the installed icon"
[ "$(key Type)" = Application ] || fail "Type is not Application"

# The icon: the same 32x32 colours and transparency as MAINICON.xpm, which
# the program shows. Both are laid over one background, as a menu draws
# them, because a PNG keeps no colour under a transparent pixel. netpbm's
# reader wants the XPM array without "const".
scratch=$prefix/compare
mkdir "$scratch"
read -r width height < <(pngtopam "$icon" | pamfile -size)
[ "$width" -eq 32 ] && [ "$height" -eq 32 ] || fail "the icon is ${width}x${height}, not 32x32"
sed 's/^static const char/static char/' "$source/app/resources/MAINICON.xpm" |
    xpmtoppm --alphaout="$scratch/xpm-alpha.pbm" >"$scratch/xpm.ppm"
pngtopam -alpha "$icon" >"$scratch/png-alpha.pbm"
pngtopam "$icon" >"$scratch/png.ppm"
ppmmake magenta 32 32 >"$scratch/background.ppm"
over_background() {
    pamcomp -alpha="$2" "$1" "$scratch/background.ppm" | pnmtoplainpnm
}
cmp -s <(over_background "$scratch/xpm.ppm" "$scratch/xpm-alpha.pbm") \
    <(over_background "$scratch/png.ppm" "$scratch/png-alpha.pbm") ||
    fail "the icon differs from app/resources/MAINICON.xpm (remake it with xpmtoppm and pnmtopng)"

# The software centres' description: valid, and naming the desktop entry
# installed beside it (validate-tree checks the entry and the metadata
# together). The manual pages, the copyright file and the changelog are
# where man and Debian look for them.
metainfo=$prefix/share/metainfo/cz.prepocet.Prepocet.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata at share/metainfo/cz.prepocet.Prepocet.metainfo.xml"
appstreamcli validate-tree --no-net "$prefix" >"$prefix/appstream.log" 2>&1 ||
    fail "the AppStream metadata is not valid: $(cat "$prefix/appstream.log")"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
    fail "the AppStream metadata does not launch $(basename "$entry")"
for page in man1/Prepocet.1.gz man1/prepocet-batch.1.gz cs/man1/Prepocet.1.gz \
    cs/man1/prepocet-batch.1.gz; do
    [ -f "$prefix/share/man/$page" ] || fail "no manual page share/man/$page"
done
for document in copyright changelog.gz; do
    [ -f "$prefix/share/doc/prepocet/$document" ] || fail "no share/doc/prepocet/$document"
done
grep -q "^License: CC-BY-4.0$" "$prefix/share/doc/prepocet/copyright" ||
    fail "the copyright file does not give the grids' licence"

# The installed program finds its libraries and starts: with no display it
# says so and ends with 1.
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "the installed program ended with $status without a display, not 1"
[[ "$message" == *xvfb-run* ]] || fail "the installed program did not explain the missing display"
# The batch converter finds the national grids installed beside it.
batch=$prefix/bin/prepocet-batch
[ -x "$batch" ] || fail "no program at bin/prepocet-batch"
for grid in cz_cuzk_table_-y-x_3_v1710.tif cz_cuzk_CR-2005.tif README.md; do
    [ -f "$prefix/share/prepocet/grids/$grid" ] || fail "no share/prepocet/grids/$grid"
done
converted=$(cd / && echo '50 14 100' | "$batch" --method cuzk 2>/dev/null) ||
    fail "the installed prepocet-batch did not convert with --method cuzk"
[[ "$converted" == *" 1048448.752 774041.354 54.368 "* ]] ||
    fail "the installed prepocet-batch converted to: $converted"
# The batch converter finds its Czech texts where they were installed,
# share/locale beside its own folder, wherever the prefix is.
catalogue=$prefix/share/locale/cs/LC_MESSAGES/prepocet-batch.mo
[ -f "$catalogue" ] || fail "no Czech texts at share/locale/cs/LC_MESSAGES/prepocet-batch.mo"
version=$(env -u LC_ALL LANGUAGE=cs LC_MESSAGES=C.UTF-8 "$batch" --version) ||
    fail "the installed prepocet-batch --version ended with $?"
[[ "$version" == *"Mřížky ČÚZK pro --method cuzk:"* ]] ||
    fail "the installed prepocet-batch does not find its Czech texts: $version"
echo "Installed: bin/Prepocet, the desktop entry, its 32x32 icon and AppStream metadata," \
    "bin/prepocet-batch with its grids and Czech texts, the manual pages, the copyright file and changelog."
