#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a Linux desktop
# needs to list and start the program: the program in bin/, a valid desktop
# entry whose Exec and Icon name what was installed, the icon at every size
# with the outline of the program's own, and valid AppStream metadata from
# which the software centres' catalogue lists the program with its icon;
# and the batch converter with its grids and the Czech texts it finds beside
# its own folder, the manual pages and the documents with the licences.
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
icons=$prefix/share/icons/hicolor
icon=$icons/32x32/apps/prepocet.png
[ -x "$program" ] || fail "no program at bin/Prepocet"
[ -f "$entry" ] || fail "no desktop entry at share/applications/prepocet.desktop"
[ -f "$icons/scalable/apps/prepocet.svg" ] || fail "no icon at share/icons/hicolor/scalable/apps/prepocet.svg"

desktop-file-validate "$entry" || fail "the desktop entry is not valid"
key() {
    sed -n "s/^$1=//p" "$entry"
}
[ "$(key Exec)" = "$(basename "$program")" ] || fail "Exec=$(key Exec) is not the installed program"
[ "$(key Icon)" = "$(basename "$icon" .png)" ] || fail "Icon=$(key Icon) is not the installed icon"
[ "$(key Type)" = Application ] || fail "Type is not Application"

# The icon at each size the theme's folders name, in full colour with
# opacity (PNG colour type 6, the byte after the bit depth).
for size in 16 24 32 48 64 128 256; do
    png=$icons/${size}x${size}/apps/prepocet.png
    [ -f "$png" ] || fail "no icon at share/icons/hicolor/${size}x${size}/apps/prepocet.png"
    read -r width height < <(pngtopam "$png" | pamfile -size)
    [ "$width" -eq "$size" ] && [ "$height" -eq "$size" ] ||
        fail "the ${size}x${size} icon is ${width}x${height}"
    [ "$(od -An -tu1 -j25 -N1 "$png" | tr -d ' ')" -eq 6 ] ||
        fail "the ${size}x${size} icon has no 8-bit colour and opacity"
done

# The drawing is the globe of MAINICON.xpm, which the window shows: at 32x32
# the two cover the same pixels, but for the drawing's smoothed rim. netpbm's
# reader wants the XPM array without "const".
scratch=$prefix/compare
mkdir "$scratch"
sed 's/^static const char/static char/' "$source/app/resources/MAINICON.xpm" |
    xpmtoppm --alphaout="$scratch/xpm-alpha.pbm" >/dev/null
# Both as plain masks, one pixel a line, 1 where opaque (over half for the
# drawing).
opaque_pixels() {
    pnmtoplainpnm | tail -n +4 | tr -s ' \n' '\n\n' | grep -v '^$' | awk -v limit="$1" '{ print ($1 > limit) }'
}
pamdepth 255 "$scratch/xpm-alpha.pbm" 2>/dev/null | opaque_pixels 127 >"$scratch/xpm.mask"
pngtopam -alpha "$icon" | opaque_pixels 127 >"$scratch/png.mask"
[ "$(wc -l <"$scratch/xpm.mask")" -eq 1024 ] && [ "$(wc -l <"$scratch/png.mask")" -eq 1024 ] ||
    fail "cannot read the 32x32 masks of the icon and of MAINICON.xpm"
# The rim of a circle 30 pixels across is about 94 pixels long; a tenth of
# the icon's pixels is well under it and far from any other shape.
differing=$(paste "$scratch/xpm.mask" "$scratch/png.mask" | awk '$1 != $2' | wc -l)
[ "$differing" -le 96 ] ||
    fail "the icon's outline differs from app/resources/MAINICON.xpm's in $differing of 1024 pixels"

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
grep -qxF "  <project_license>MIT</project_license>" "$metainfo" ||
    fail "the AppStream metadata does not give the MIT licence"
# The catalogue a distribution's composer makes of the installed tree, which
# the software centres read: the program is in it, with the icon it found
# in the theme (a cached copy) and the release. A component whose icon is
# missing is left out of it.
appstreamcli compose --no-net --prefix=/ --origin=prepocet --result-root="$prefix/catalogue" \
    "$prefix" >"$prefix/compose.log" 2>&1 || fail "appstreamcli compose failed: $(cat "$prefix/compose.log")"
catalogue_xml=$(zcat "$prefix/catalogue/share/swcatalog/xml/prepocet.xml.gz" 2>/dev/null) ||
    fail "appstreamcli compose made no catalogue: $(cat "$prefix/compose.log")"
for expected in "<id>cz.prepocet.Prepocet</id>" '<icon type="cached" width="64" height="64">' \
    '<icon type="cached" width="128" height="128">' '<release type="stable" version="1.0"'; do
    grep -qF "$expected" <<<"$catalogue_xml" ||
        fail "the composed catalogue has no $expected: $(cat "$prefix/compose.log")"
done
[ -f "$prefix/catalogue/share/swcatalog/icons/prepocet/64x64/cz.prepocet.Prepocet.png" ] ||
    fail "appstreamcli compose cached no 64x64 icon"
for page in man1/Prepocet.1.gz man1/prepocet-batch.1.gz cs/man1/Prepocet.1.gz \
    cs/man1/prepocet-batch.1.gz; do
    [ -f "$prefix/share/man/$page" ] || fail "no manual page share/man/$page"
done
for document in copyright changelog.gz; do
    [ -f "$prefix/share/doc/prepocet/$document" ] || fail "no share/doc/prepocet/$document"
done
grep -q "^License: CC-BY-4.0$" "$prefix/share/doc/prepocet/copyright" ||
    fail "the copyright file does not give the grids' licence"
# The program's own files are under the MIT licence (Debian's name: Expat),
# its text that of LICENSE, in the machine-readable format's indented lines
# with "." for an empty one.
copyright=$prefix/share/doc/prepocet/copyright
awk '/^Files: \*$/ { files = 1 } files && /^License:/ { print; exit }' "$copyright" |
    grep -qx "License: Expat" || fail "the copyright file does not put Files: * under Expat"
# The stand-alone paragraph whose first line names the licence holds it.
awk -v RS= '/^License: Expat\n/' "$copyright" | sed '1d; s/^ //; s/^\.$//' >"$prefix/expat.txt"
sed -n '/^Permission is hereby granted/,/^SOFTWARE\.$/p' "$source/LICENSE" >"$prefix/mit.txt"
[ -s "$prefix/mit.txt" ] && cmp -s "$prefix/expat.txt" "$prefix/mit.txt" ||
    fail "the copyright file's Expat licence differs from LICENSE: $(diff "$prefix/mit.txt" "$prefix/expat.txt")"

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
echo "Installed: bin/Prepocet, the desktop entry, its icons and AppStream metadata in the composed" \
    "catalogue, bin/prepocet-batch with its grids and Czech texts, the manual pages, the copyright" \
    "file with the licences and changelog."
